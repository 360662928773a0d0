#include "updates/Sporocilo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

#include "core/Version.h"
#include "platform/Background.h"
#include "platform/DataFolder.h"
#include "platform/net/SmtpClient.h"
#include "platform/settings/MakerAddresses.h"
#include "platform/window/TextMirror.h"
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

constexpr int kProgressStepMs = 200;

}  // namespace

// What the sending thread has sent so far; the window looks at it on a timer.
struct TASporocilo::Progress {
  std::atomic<qint64> sent{0};
  std::atomic<qint64> total{0};
};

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
  m_text = new TextMirror(mTekst);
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

  // Painted over the middle of the window while the message is on its way,
  // with how much of it has gone and a way to stop it.
  panP = new QFrame(this);
  panP->setObjectName("panP");
  panP->setFrameShape(QFrame::Box);
  panP->setAutoFillBackground(true);
  auto* panText = lPosiljanje = new QLabel;
  panText->setObjectName("lPosiljanje");
  panText->setAlignment(Qt::AlignCenter);
  QFont bold = panText->font();
  bold.setBold(true);
  panText->setFont(bold);
  pbPoslano = new QProgressBar;
  pbPoslano->setObjectName("pbPoslano");
  sbPreklici = new QPushButton(QStringLiteral(u"Prekliči"));
  sbPreklici->setObjectName("sbPreklici");
  // Esc stops the sending while the panel is up, whatever was typed.
  sbPreklici->setShortcut(QKeySequence(Qt::Key_Escape));
  auto* panLayout = new QVBoxLayout(panP);
  panLayout->addWidget(panText);
  panLayout->addWidget(pbPoslano);
  panLayout->addWidget(sbPreklici, 0, Qt::AlignHCenter);
  panP->hide();
  m_progressTimer = new QTimer(this);
  m_progressTimer->setInterval(kProgressStepMs);

  setFixedSize(460, 380);
  panP->setGeometry((width() - 280) / 2, (height() - 120) / 2, 280, 120);

  connect(sbPoslji, &QPushButton::clicked, this, &TASporocilo::sbPosljiClick);
  connect(sbZapri, &QPushButton::clicked, this, &QDialog::close);
  connect(sbPreklici, &QPushButton::clicked, this, [this] { m_cancel.Cancel(); });
  connect(m_progressTimer, &QTimer::timeout, this, &TASporocilo::ShowProgress);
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
  if (m_sending) return;
  MailSetup setup = ReadMailSettings();
  if (!setup.settings) {
    ShowNotSetUp(setup.problem);
    return;
  }
  MailSettings settings = *setup.settings;
  settings.server.caFile = m_caFile;
  // The fields are only taken here; the message, however long, is put
  // together on the sending thread.
  const QString name = eIme->text();
  const QString email = eMail->text();
  const QString text = m_text->Raw();
  m_cancel = CancelFlag();
  m_progress = std::make_shared<Progress>();
  m_sending = true;
  sbPoslji->setEnabled(false);
  lPosiljanje->setText(QStringLiteral(u"Pošiljanje sporočila..."));
  pbPoslano->setRange(0, 0);  // busy until the first bytes go
  panP->show();
  panP->raise();
  m_progressTimer->start();
  RunInBackground(
      this, m_cancel,
      [settings, name, email, text, cancel = m_cancel, progress = m_progress] {
        const MailMessage message =
            BuildMakerMail(name, email, TextMirror::PlainText(text), settings.from, settings.to);
        return SendMail(settings.server, message, cancel, [progress](qint64 sent, qint64 total) {
          progress->sent = sent;
          progress->total = total;
        });
      },
      [this](const std::optional<MailFailure>& failure) { SendingEnded(failure); });
}

void TASporocilo::ShowProgress() {
  const qint64 total = m_progress->total;
  if (total <= 0) return;
  const qint64 sent = m_progress->sent;
  pbPoslano->setRange(0, 100);
  pbPoslano->setValue(static_cast<int>(sent * 100 / total));
  // All of it has gone; whether it arrived, the server has yet to say.
  if (sent >= total) lPosiljanje->setText(QStringLiteral(u"Čakanje na potrditev strežnika..."));
}

void TASporocilo::SendingEnded(const std::optional<MailFailure>& failure) {
  m_sending = false;
  m_progressTimer->stop();
  panP->hide();
  sbPoslji->setEnabled(true);
  if (!failure) {
    ShowDialog("Sporočilo je bilo poslano. Hvala!", DialogKind::Information, true);
    return;
  }
  WriteLog(QStringLiteral(u"Pošiljanje sporočila: ") + failure->text + QStringLiteral(" (") +
           failure->detail + u')');
  // The user stopped it and knows; the window keeps what was written.
  if (failure->cancelled) return;
  ShowDialog("Prišlo je do napake pri pošiljanju sporočila: \n\n" + failure->text + ".\n\n" +
                 WriteToUsLine(),
             DialogKind::Error, true);
}

void TASporocilo::reject() {
  // Esc while sending is handled by "Prekliči"; the window stays with its text.
  if (m_sending) return;
  QDialog::reject();
}

void TASporocilo::closeEvent(QCloseEvent* event) {
  // Closing stops the sending; nothing is shown for it afterwards.
  if (m_sending) {
    m_cancel.Cancel();
    QDialog::reject();
    event->accept();
    return;
  }
  QDialog::closeEvent(event);
}

TASporocilo::~TASporocilo() { m_cancel.Cancel(); }

}  // namespace nalogar
