#pragma once

#include <QDialog>
#include <QString>

#include <optional>

#include "platform/Background.h"
#include "platform/net/MailMessage.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace nalogar {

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

  // Sends in the background; the answer is shown when the server has given it.
  void sbPosljiClick();
  bool Sending() const { return m_sending; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void SendingEnded(const std::optional<QString>& error);

  QString m_caFile;
  bool m_setupChecked = false;
  bool m_sending = false;
  CancelFlag m_cancel;
  QLineEdit* eIme;
  QLineEdit* eMail;
  QPlainTextEdit* mTekst;
  QPushButton* sbPoslji;
  QPushButton* sbZapri;
  QFrame* panP;
};

}  // namespace nalogar
