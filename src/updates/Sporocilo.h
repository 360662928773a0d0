#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

#include "platform/Background.h"
#include "platform/net/MailMessage.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace nalogar {

struct MailFailure;
class TextMirror;

// The message to the maker as it is sent: the name and e-mail go into the
// body as typed; the e-mail becomes Reply-To only when it is one plain address.
MailMessage BuildMakerMail(const QString& name, const QString& email, const QString& text,
                           const QString& from, const QString& to);

// "Pišite nam": sends a short message to the maker by e-mail.
class TASporocilo : public QDialog {
  Q_OBJECT

 public:
  // caFile: certificate authorities to trust instead of the system's (tests).
  explicit TASporocilo(QWidget* parent = nullptr, QString caFile = {});
  ~TASporocilo() override;

  // Builds and sends the message in the background; the answer is shown
  // when the server has given it. While it is on its way, "Prekliči" (or
  // Esc) stops it and the window keeps its text; closing the window stops
  // it as well.
  void sbPosljiClick();
  bool Sending() const { return m_sending; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  struct Progress;

  void SendingEnded(const std::optional<MailFailure>& failure);
  void ShowProgress();

  QString m_caFile;
  bool m_setupChecked = false;
  bool m_sending = false;
  CancelFlag m_cancel;
  std::shared_ptr<Progress> m_progress;
  QTimer* m_progressTimer;
  QLineEdit* eIme;
  QLineEdit* eMail;
  QPlainTextEdit* mTekst;
  TextMirror* m_text;
  QPushButton* sbPoslji;
  QPushButton* sbZapri;
  QFrame* panP;
  QLabel* lPosiljanje;
  QProgressBar* pbPoslano;
  QPushButton* sbPreklici;
};

}  // namespace nalogar
