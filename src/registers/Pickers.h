#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "core/RegisterEntries.h"

class QWidget;

// The one public face of the registers: the two modal pickers every order
// form fills its fields with, and the rows they hold (core/RegisterEntries.h).
namespace nalogar {

// Opens the payers register modally in selection mode. Returns the chosen row
// ("Izberi" or a double click), or nothing when the window is closed otherwise.
// "Izberi" on an empty list returns an empty entry (id 0, empty texts, amount 0).
std::optional<PayerEntry> PickPayer(QWidget* parent);

// Opens the own accounts register modally in selection mode; as PickPayer.
std::optional<AccountEntry> PickAccount(QWidget* parent);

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
