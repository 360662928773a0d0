#pragma once

#include <QDialog>
#include <QString>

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

  void sbPosljiClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString m_caFile;
  bool m_setupChecked = false;
  QLineEdit* eIme;
  QLineEdit* eMail;
  QPlainTextEdit* mTekst;
  QPushButton* sbPoslji;
  QPushButton* sbZapri;
  QFrame* panP;
};

}  // namespace nalogar
