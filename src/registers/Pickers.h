#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "core/Money.h"
#include "core/PaymentOrder.h"

class QWidget;

// The one public face of the registers: the rows they hold, the two modal
// pickers every order form fills its fields with, and how a picked row goes
// into an order.
namespace nalogar {

// One row of the payers register (table `placniki`).
struct PayerEntry {
  int id = 0;
  QString iban;  // the 15 digits after "SI56" (an import may store up to 19 characters)
  QString naziv;
  QString naslov;
  QString kraj;
  QString kodanamena;  // the bare 4-letter purpose code
  QString namen;
  QString ref1;            // the recipient's reference model under which this payer pays
  QString ref2;            // the recipient's reference number for this payer
  Money znesek;            // 0 when the payer has no amount
  bool hasZnesek = false;  // false for a payer stored without an amount

  friend bool operator==(const PayerEntry&, const PayerEntry&) = default;
};

// One row of the own accounts register (table `racuni`).
struct AccountEntry {
  int id = 0;
  QString iban;  // the 15 digits after "SI56"
  QString naziv;
  QString naslov;
  QString kraj;
  QString bic;  // used by the OCR forms; this register neither shows nor writes it

  friend bool operator==(const AccountEntry&, const AccountEntry&) = default;
};

// Opens the payers register modally in selection mode. Returns the chosen row
// ("Izberi" or a double click), or nothing when the window is closed otherwise.
// "Izberi" on an empty list returns an empty entry (id 0, empty texts, amount 0).
std::optional<PayerEntry> PickPayer(QWidget* parent);

// Opens the own accounts register modally in selection mode; as PickPayer.
std::optional<AccountEntry> PickAccount(QWidget* parent);

// Whether an order takes the payer's amount: the QR forms do, the OCR forms
// keep their own.
enum class PayerAmount { Take, Leave };

// Copies a picked payer into an order: the payer's account, name and address,
// the purpose code (as the whole text of the purpose-code field) and purpose,
// the payer's reference as the recipient's reference, and the amount.
void ApplyPayer(const PayerEntry& payer, PaymentOrder& order,
                PayerAmount amount = PayerAmount::Take);

// Copies a picked own account into an order's recipient (account, name, address).
void ApplyAccount(const AccountEntry& account, PaymentOrder& order);

// The payer row an order would be saved as ("Shrani plačnika"): the reverse of
// ApplyPayer. The purpose code is the first four characters of the field.
PayerEntry PayerFromOrder(const PaymentOrder& order, PayerAmount amount = PayerAmount::Take);

// "Shrani plačnika" of the order forms: adds the payer to the register.
// Returns the engine's message when it could not.
std::optional<QString> StorePayer(const PayerEntry& payer);

// The own accounts, for the OCR forms' account list; the engine's message in
// *error when they cannot be read.
QList<AccountEntry> OwnAccounts(QString* error = nullptr);

// Every payer of the register in its natural order, for batch printing; the
// engine's message in *error when they cannot be read.
QList<PayerEntry> AllPayers(QString* error = nullptr);

// Seams for tests of the order forms: while set, the pickers call these
// instead of opening a window. Pass nullptr to restore the windows.
using PayerPicker = std::function<std::optional<PayerEntry>(QWidget* parent)>;
using AccountPicker = std::function<std::optional<AccountEntry>(QWidget* parent)>;
void SetPayerPicker(PayerPicker picker);
void SetAccountPicker(AccountPicker picker);

}  // namespace nalogar
