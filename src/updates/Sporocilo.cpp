#include "updates/Sporocilo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Version.h"
#include "platform/Background.h"
#include "platform/net/SmtpClient.h"
#include "platform/settings/MakerAddresses.h"
#include "shell/MsgDlg.h"
#include "shell/TypedWork.h"
#include "updates/MailSettings.h"

namespace nalogar {

namespace {

QString WriteToUsLine() {
  return "Prosimo pišite nam na e-naslov " + ReadMakerAddresses().contactEmail + ".";
}

void ShowNotSetUp(const QString& problem) {
  ShowDialog(problem + "\n\n" + WriteToUsLine(), DialogKind::Warning, true);
}

}  // namespace

MailMessage BuildMakerMail(const QString& name, const QString& email, const QString& text,
                           const QString& from, const QString& to) {
  MailMessage message;
  message.from = from;
  message.to = to;
  message.replyTo = IsPlainAddress(email) ? email : QString();
  message.subject = QString("Sporočilo iz programa Nalogar ") + kVersionText;
  message.body = "Ime: " + name + "\r\nePošta: " + email + "\r\n\r\n" + text;
  return message;
}

TASporocilo::TASporocilo(QWidget* parent, QString caFile)
    : QDialog(parent), m_caFile(std::move(caFile)) {
  setObjectName("ASporocilo");
  setWindowTitle("Pišite nam");

  auto* intro = new QLabel(
      "Preko spodnjega obrazca nam lahko pošljete sporočilo glede programa. Veseli smo "
      "vsakega komentarja, kritike ali predloga!");
  intro->setWordWrap(true);
  eIme = new QLineEdit;
  eIme->setObjectName("eIme");
  eMail = new QLineEdit;
  eMail->setObjectName("eMail");
  mTekst = new QPlainTextEdit;
  mTekst->setObjectName("mTekst");
  mTekst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  sbPoslji = new QPushButton("Pošlji sporočilo!");
  sbPoslji->setObjectName("sbPoslji");
  sbZapri = new QPushButton("Zapri");
  sbZapri->setObjectName("sbZapri");

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Vaše ime:"), 0, 0);
  fields->addWidget(eIme, 0, 1);
  fields->addWidget(new QLabel("E-pošta:"), 1, 0);
  fields->addWidget(eMail, 1, 1);
  fields->addWidget(new QLabel("Sporočilo:"), 2, 0, Qt::AlignTop);
  fields->addWidget(mTekst, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(sbPoslji);
  buttons->addWidget(sbZapri);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // Painted over the middle of the window while the message is on its way.
  panP = new QFrame(this);
  panP->setObjectName("panP");
  panP->setFrameShape(QFrame::Box);
  panP->setAutoFillBackground(true);
  auto* panText = new QLabel("Pošiljanje sporočila...");
  panText->setAlignment(Qt::AlignCenter);
  QFont bold = panText->font();
  bold.setBold(true);
  panText->setFont(bold);
  (new QVBoxLayout(panP))->addWidget(panText);
  panP->hide();

  setFixedSize(460, 380);
  panP->setGeometry((width() - 240) / 2, (height() - 60) / 2, 240, 60);

  connect(sbPoslji, &QPushButton::clicked, this, &TASporocilo::sbPosljiClick);
  connect(sbZapri, &QPushButton::clicked, this, &QDialog::close);
  KeepTypedWorkOnEscape(this);
}

void TASporocilo::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_setupChecked) return;
  m_setupChecked = true;
  // Said before anything is written, not after: without settings nothing
  // typed here can be sent.
  const MailSetup setup = ReadMailSettings();
  if (setup.settings) return;
  sbPoslji->setEnabled(false);
  sbPoslji->setToolTip(setup.problem);
  QTimer::singleShot(0, this, [problem = setup.problem] { ShowNotSetUp(problem); });
}

void TASporocilo::sbPosljiClick() {
  MailSetup setup = ReadMailSettings();
  if (!setup.settings) {
    ShowNotSetUp(setup.problem);
    return;
  }
  std::optional<MailSettings>& settings = setup.settings;
  settings->server.caFile = m_caFile;
  const MailMessage message = BuildMakerMail(eIme->text(), eMail->text(), mTekst->toPlainText(),
                                             settings->from, settings->to);
  panP->show();
  panP->raise();
  sbPoslji->setEnabled(false);
  m_sending = true;
  // The mail server may take its time; the window keeps painting meanwhile.
  const SmtpServer server = settings->server;
  RunInBackground(
      this, m_cancel,
      [server, message, cancel = m_cancel] { return SendMail(server, message, cancel); },
      [this](const std::optional<QString>& error) { SendingEnded(error); });
}

void TASporocilo::SendingEnded(const std::optional<QString>& error) {
  m_sending = false;
  panP->hide();
  sbPoslji->setEnabled(true);
  if (error) {
    ShowDialog(
        "Prišlo je do napake pri pošiljanju sporočila: \n\n" + *error + "\n\n" + WriteToUsLine(),
        DialogKind::Error, true);
    return;
  }
  ShowDialog("Sporočilo je bilo poslano. Hvala!", DialogKind::Information, true);
}

void TASporocilo::reject() {
  // Until the server has answered the window stays, so the user learns
  // whether the message went.
  if (!m_sending) QDialog::reject();
}

void TASporocilo::closeEvent(QCloseEvent* event) {
  if (m_sending) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

TASporocilo::~TASporocilo() { m_cancel.Cancel(); }

}  // namespace nalogar
