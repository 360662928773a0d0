#pragma once

#include <QString>

class QWidget;

namespace nalogar {

// The four kinds of message; the values are those the dialog is called with.
enum class DialogKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3 };

// Shows a message modally. With okOnly the dialog has one "OK" button,
// otherwise "Da" and "Ne"; the result is true when the user chose "Da".
bool ShowDialog(const QString& text, DialogKind kind, bool okOnly);
// Every question of the program: confirmation with "Da" and "Ne".
bool AskYesNo(const QString& text);
// An error with an OK button.
void ShowError(const QString& text);

// Every message goes through one presenter. Tests install a scripted one so
// that nothing waits on a modal window.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  virtual bool Present(const QString& text, DialogKind kind, bool okOnly) = 0;
};

// Installs a presenter (not owned); nullptr restores the dialog.
void SetMessagePresenter(MessagePresenter* presenter);

}  // namespace nalogar
