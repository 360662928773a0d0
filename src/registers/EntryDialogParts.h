#pragma once

#include <QString>

#include "shell/WindowParts.h"

class QDialog;
class QFormLayout;
class QLineEdit;
class QWidget;

// What the payer and the account dialogs share: the account row with its
// fixed "SI56", text rows limited to their columns' sizes, and the
// "Potrdi"/"Prekliči" buttons with the account check.
namespace nalogar {

// "IBAN:", the fixed text "SI56" and `eIBAN` (digits only, at most 15).
QLineEdit* AddIbanRow(QFormLayout* form, QWidget* owner);
// A labelled text field that takes at most maxLength characters, so nothing
// typed is ever cut when it is stored.
QLineEdit* AddTextRow(QFormLayout* form, QWidget* owner, const QString& label, const QString& name,
                      int maxLength);
// Adds "Potrdi" (the default button) and "Prekliči" (Esc) below the form;
// "Potrdi" closes the dialog with OK only when the account passes IbanAccepted.
void AddConfirmButtons(QDialog* dialog, QFormLayout* form, const QLineEdit* iban);

// An empty account or one of 15 digits passes; a shorter one is refused with
// a warning.
bool IbanAccepted(const QString& iban);

}  // namespace nalogar
