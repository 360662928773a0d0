#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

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

// The message dialog itself. Qt lays it out in device-independent pixels, so
// it is the same dialog at every screen resolution. Its sizes (at least
// kDesignedSize; the label plus kExtraWidth by kExtraHeight for long texts)
// are those of the whole window, frame included.
class TDlg : public QDialog {
  Q_OBJECT

 public:
  enum Answer { Ne = 0, Da = 1, OK = 2 };

  static constexpr QSize kDesignedSize{200, 114};
  static constexpr int kShortText = 24;  // characters; longer texts size the dialog
  static constexpr int kShortLabelWidth = 136;
  static constexpr int kExtraWidth = 90;
  static constexpr int kExtraHeight = 110;
  static constexpr int kDesktopMargin = 50;

  TDlg(const QString& text, DialogKind kind, bool okOnly, QWidget* parent = nullptr);

  Answer answer() const { return static_cast<Answer>(result()); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void SizeToText(const QString& text);
  QSize FrameExtra() const;
  void FitOuterSize();
  void PlaceButtons();
  QPushButton* AddButton(const char* name, const QString& caption, Answer answer);

  bool m_okOnly;
  QLabel* m_text;
  QWidget* m_buttons = nullptr;
  QSize m_outerSize;
};

}  // namespace nalogar
