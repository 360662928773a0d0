#pragma once

#include <QString>
#include <QStringList>

#include "core/Money.h"
#include "core/PaymentOrder.h"

// The rows of the two registers and how a row goes into an order, without
// a window or a database, so that anything that builds orders from them (a
// picker, the batch) does it one way.
namespace nalogar {

// One row of the payers register (table `placniki`).
struct PayerEntry {
  int id = 0;
  QString iban;  // the 15 digits after "SI56"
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

// Whether an order takes the payer's amount: the QR forms do, the OCR forms
// keep their own.
enum class PayerAmount { Take, Leave };

// Copies a payer into an order: the payer's account, name and address, the
// purpose code (as the whole text of the purpose-code field) and purpose,
// the payer's reference as the recipient's reference, and the amount.
void ApplyPayer(const PayerEntry& payer, PaymentOrder& order,
                PayerAmount amount = PayerAmount::Take);

// Copies an own account into an order's recipient (account, name, address).
void ApplyAccount(const AccountEntry& account, PaymentOrder& order);

// The payer row an order would be saved as ("Shrani plačnika"): the reverse
// of ApplyPayer. The purpose code is the first four characters of the field.
PayerEntry PayerFromOrder(const PaymentOrder& order, PayerAmount amount = PayerAmount::Take);

// A payer as a register may hold it: normalised as an order's fields are
// (the account's 15 digits, composed letters, references without grouping
// blanks), or the first thing the one check of an order refuses in it (a
// control character, an account that is not one, an amount no order can
// carry). A payer's purpose code is not checked: a row may keep any.
struct CheckedPayer {
  PayerEntry payer;
  QString refusal;  // "Znesek: …"; empty when the payer may be stored

  bool ok() const { return refusal.isEmpty(); }
};
CheckedPayer CheckPayer(const PayerEntry& payer);

// The sizes of the text columns of `placniki`, in characters.
inline constexpr int kPayerTextColumn = 50;       // naziv, naslov, kraj, namen
inline constexpr int kPayerCodeColumn = 4;        // kodanamena, ref1
inline constexpr int kPayerReferenceColumn = 30;  // ref2

// A payer made to fit the columns of `placniki`. A longer name, street,
// place or purpose is cut to its column, and `cut` names those fields as the
// register's grid titles them ("Naziv", "Namen"). A longer purpose code or
// reference is not cut, since a shorter one would be another code or
// reference and print another payment: `refusal` says which field is too
// long.
struct PayerColumnFit {
  PayerEntry payer;
  QStringList cut;
  QString refusal;

  bool ok() const { return refusal.isEmpty(); }
};
PayerColumnFit FitPayerColumns(const PayerEntry& payer);

}  // namespace nalogar
