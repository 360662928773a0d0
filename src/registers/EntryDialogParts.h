#pragma once

#include <QDialog>
#include <QString>

#include <functional>

#include "shell/WindowParts.h"

class QFormLayout;
class QWidget;

// What the payer and the account dialogs share: the account row with its
// fixed "SI56", text rows limited to their columns' sizes, and the
// "Potrdi"/"Prekliči" buttons with the account check.
namespace nalogar {

class AccountField;
class AmountField;
class OrderTextField;

// A register's add or edit dialog. "Potrdi" stores what was typed through
// the save given to it and closes only when that succeeded: a store that
// fails (a file open for reading only) leaves the dialog open with its text.
class EntryDialog : public QDialog {
 public:
  using QDialog::QDialog;
  void SetSave(std::function<bool()> save) { m_save = std::move(save); }
  void accept() override;

 private:
  std::function<bool()> m_save;
};

// "IBAN:", the fixed text "SI56" and `eIBAN` (an account of at most 15 digits;
// an IBAN typed or pasted with its "SI56" goes in as its digits).
AccountField* AddIbanRow(QFormLayout* form, QWidget* owner);
// A labelled text field that takes at most maxLength typed characters, so
// nothing typed is ever cut when it is stored.
OrderTextField* AddTextRow(QFormLayout* form, QWidget* owner, const QString& label,
                           const QString& name, int maxLength);
// What a register needs of its account: a payer's may be left empty, an own
// account, the recipient of every order, must be whole and valid.
enum class AccountNeed { MayBeEmpty, WholeAndValid };

// Adds "Potrdi" (the default button) and "Prekliči" (Esc) below the form;
// "Potrdi" closes the dialog with OK only when the account passes
// IbanAccepted and the amount, if the dialog has one, can be read.
void AddConfirmButtons(QDialog* dialog, QFormLayout* form, const AccountField* iban,
                       const AmountField* amount = nullptr,
                       AccountNeed need = AccountNeed::MayBeEmpty);

// A payer's account passes empty or with 15 digits; an own account only
// with 15 digits that pass the IBAN check. Anything else is refused with a
// warning.
bool IbanAccepted(const QString& iban, AccountNeed need = AccountNeed::MayBeEmpty);

}  // namespace nalogar
