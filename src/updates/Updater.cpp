#include "updates/Updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Version.h"
#include "platform/net/Signature.h"
#include "platform/settings/MakerAddresses.h"
#include "shell/MsgDlg.h"
#include "updates/MakerKey.h"

namespace nalogar {

namespace {

// The download keeps this name until its signature has verified, so a broken
// or forged file never sits where the update program is started from.
constexpr const char* kPartialSuffix = ".prenos";

void ShowFailure(const QString& text) { ShowDialog(text, DialogKind::Error, true); }

QString DownloadElsewhereLine() {
  return "Lahko pa tudi prenesete novo verzijo iz spletne strani " + ReadMakerAddresses().webSite +
         ".";
}

void ShowCannotWrite() {
  ShowFailure(
      "Ni mogoče izvesti nadgradnje.\n"
      "Prosimo zaženite program kot Skrbnik oz. Administrator (desni klik na bližnjici "
      "Nalogar) in poskusite ponovno.\n" +
      DownloadElsewhereLine());
}

void ShowUnverified() {
  ShowFailure(
      "Prenesene nadgradnje ni bilo mogoče preveriti (podpis manjka ali ni veljaven), zato "
      "ni bila zagnana.\n" +
      DownloadElsewhereLine());
}

QWidget* Group(const QString& title, QWidget* content1, QWidget* content2 = nullptr) {
  auto* group = new QGroupBox(title);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(content1);
  if (content2) layout->addWidget(content2);
  return group;
}

}  // namespace

QString UpdaterFileName() {
#ifdef Q_OS_WIN
  return "updater.exe";
#else
  return "updater";
#endif
}

void RemoveLeftoverUpdater(const QString& folder) {
  const QDir dir(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
  QFile::remove(dir.filePath(UpdaterFileName()));
  QFile::remove(dir.filePath(UpdaterFileName() + kPartialSuffix));
}

int ProgressPercent(qint64 received, qint64 total) {
  if (total <= 0) return 0;
  return static_cast<int>((received * 200 + total) / (2 * total));  // to the nearest
}

QString ProgressText(qint64 received, qint64 total) {
  if (total <= 0) return QString("Prejeto: %1 B").arg(received);
  return QString("%1%  (%2 / %3)").arg(ProgressPercent(received, total)).arg(received).arg(total);
}

TAUpdater::TAUpdater(QWidget* parent, UpdaterEnvironment environment)
    : QDialog(parent), m_environment(std::move(environment)) {
  setObjectName("AUpdater");
  setWindowTitle("Nalogar");
  if (m_environment.publicKeyPem.isEmpty()) m_environment.publicKeyPem = kMakerPublicKeyPem;

  lblStatus = new QLabel("Vzpostavljanje povezave...");
  lblStatus->setObjectName("lblStatus");
  lblStatus->setAlignment(Qt::AlignCenter);
  QFont larger = lblStatus->font();
  larger.setPointSizeF(larger.pointSizeF() * 1.4);
  lblStatus->setFont(larger);
  lblStatus->setMinimumHeight(48);

  ProgressBar = new QProgressBar;
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setTextVisible(false);
  lProgress = new QLabel;
  lProgress->setObjectName("lProgress");
  lProgress->setAlignment(Qt::AlignCenter);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Group("Nadgradnja programa", lblStatus));
  layout->addWidget(Group("Napredek", ProgressBar, lProgress));
  setFixedSize(380, 200);

  Timer = new QTimer(this);
  Timer->setObjectName("Timer");
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, &TAUpdater::TimerTimer);
}

QString TAUpdater::ServerUrl(const QString& resource) const {
  QString base = ReadMakerAddresses().updateServer;
  while (base.endsWith('/')) base.chop(1);
  return base + resource;
}

QString TAUpdater::ProgramFolder() const {
  return m_environment.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                               : m_environment.programFolder;
}

bool TAUpdater::NovaVerzija() {
  HttpClient client(m_environment.http);
  const HttpResult reply = client.Get(ServerUrl("/apps/nalogar/latest"));
  if (!reply.ok) {
    ShowFailure("Napaka: " + reply.error);
    return false;
  }
  // Decimal digits only; a line end after them is forgiven.
  static const QRegularExpression kWholeNumber("\\A[0-9]{1,9}\\z");
  const QString text = QString::fromLatin1(reply.body).trimmed();
  if (!kWholeNumber.match(text).hasMatch()) {
    ShowFailure(
        "Strežnik za posodobitve je vrnil neveljaven podatek o verziji, zato ni mogoče "
        "preveriti, ali je na voljo nova verzija.");
    return false;
  }
  return text.toInt() > kVersionNumber;
}

bool TAUpdater::DownloadUpdater() {
  const QDir folder(ProgramFolder());
  const QString target = folder.filePath(UpdaterFileName());
  QFile partial(target + kPartialSuffix);
  if ((QFile::exists(target) && !QFile::remove(target)) ||
      !partial.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    ShowCannotWrite();
    return false;
  }

  HttpClient client(m_environment.http);
  const QString url = ServerUrl("/apps/" + UpdaterFileName());
  const HttpResult download = client.Get(
      url, &partial, [this](qint64 received, qint64 total) { ShowProgress(received, total); });
  partial.close();
  if (!download.ok) {
    partial.remove();
    ShowFailure("Napaka: " + download.error);
    return false;
  }

  const HttpResult signature = client.Get(url + ".sig");
  QByteArray program;
  if (partial.open(QIODevice::ReadOnly)) program = partial.readAll();
  partial.close();
  if (!signature.ok || !VerifyEd25519(m_environment.publicKeyPem, program, signature.body)) {
    partial.remove();
    ShowUnverified();
    return false;
  }
  QFile::remove(target);
  if (!partial.rename(target)) {
    partial.remove();
    ShowCannotWrite();
    return false;
  }
  QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeUser);

  if (ProgressBar->maximum() == 0) ProgressBar->setRange(0, 100);
  ProgressBar->setValue(100);
  lblStatus->setText("Prenos končan.");
  return true;
}

void TAUpdater::ShowProgress(qint64 received, qint64 total) {
  lblStatus->setText("Prenašam podatke...");
  lProgress->setText(ProgressText(received, total));
  if (total > 0) {
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(ProgressPercent(received, total));
  } else {
    ProgressBar->setRange(0, 0);  // moving bar: the end is not known
  }
  repaint();
}

void TAUpdater::TimerTimer() {
  Timer->stop();
  if (!DownloadUpdater()) {
    close();
    return;
  }
  lblStatus->setText("Izvajanje nadgradnje...");
  repaint();
  const QString program = QDir(ProgramFolder()).filePath(UpdaterFileName());
  const QStringList arguments{"nalogar"};
  const bool started = m_environment.startProgram ? m_environment.startProgram(program, arguments)
                                                  : QProcess::startDetached(program, arguments);
  if (!started) {
    ShowFailure("Napaka: programa za nadgradnjo ni bilo mogoče zagnati.\n" +
                DownloadElsewhereLine());
    close();
    return;
  }
  accept();
  if (m_environment.quit) {
    m_environment.quit();
  } else {
    QCoreApplication::quit();
  }
}

}  // namespace nalogar
