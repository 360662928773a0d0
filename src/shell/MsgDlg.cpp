#include "shell/MsgDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace nalogar {

namespace {

// Stand-in until the program's own dialog replaces it: the platform's box.
class MessageBoxPresenter final : public MessagePresenter {
 public:
  bool Present(const QString& text, DialogKind kind, bool okOnly) override {
    static const char* const kCaptions[] = {"Opozorilo", "Napaka", "Informacija", "Potrditev"};
    static const QMessageBox::Icon kIcons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                               QMessageBox::Information, QMessageBox::Question};
    const int index = static_cast<int>(kind);
    QMessageBox box(kIcons[index], QString::fromUtf8(kCaptions[index]), text,
                    okOnly ? QMessageBox::Ok : (QMessageBox::Yes | QMessageBox::No),
                    QApplication::activeWindow());
    if (!okOnly) {
      box.button(QMessageBox::Yes)->setText("&Da");
      box.button(QMessageBox::No)->setText("&Ne");
    }
    const int answer = box.exec();
    return answer == QMessageBox::Yes;
  }
};

MessagePresenter* g_presenter = nullptr;

MessagePresenter& Presenter() {
  static MessageBoxPresenter fallback;
  return g_presenter ? *g_presenter : fallback;
}

}  // namespace

void SetMessagePresenter(MessagePresenter* presenter) { g_presenter = presenter; }

bool ShowDialog(const QString& text, DialogKind kind, bool okOnly) {
  return Presenter().Present(text, kind, okOnly);
}

bool AskYesNo(const QString& text) { return ShowDialog(text, DialogKind::Confirmation, false); }

void ShowError(const QString& text) { ShowDialog(text, DialogKind::Error, true); }

}  // namespace nalogar
