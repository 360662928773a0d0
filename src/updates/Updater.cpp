#include "updates/Updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

#include "core/Version.h"
#include "platform/StartProgram.h"
#include "platform/net/Signature.h"
#include "platform/settings/MakerAddresses.h"
#include "shell/MsgDlg.h"
#include "updates/MakerKey.h"

namespace nalogar {

namespace {

// The download keeps this name until its signature has verified, so a broken
// or forged file never sits where the update program is started from.
constexpr const char* kPartialSuffix = ".prenos";
constexpr int kProgressPaintMs = 100;

void ShowFailure(const QString& text) { ShowDialog(text, DialogKind::Error, true); }

QString DownloadElsewhereLine() {
  return "Lahko pa tudi prenesete novo verzijo iz spletne strani " + ReadMakerAddresses().webSite +
         ".";
}

// What the user can do about a program folder the download cannot write to.
QString CannotWriteAdvice(const QString& folder) {
#ifdef Q_OS_WIN
  Q_UNUSED(folder);
  return "Prosimo zaženite program kot Skrbnik oz. Administrator (desni klik na bližnjici "
         "Nalogar) in poskusite ponovno.";
#else
  // Installed by a package for every user: the system's administrator updates it.
  return QString(
             "V mapo programa %1 ni mogoče pisati, zato novo verzijo namesti skrbnik sistema "
             "(uporabnik root), na primer s paketom.")
      .arg(QDir::toNativeSeparators(folder));
#endif
}

void ShowCannotWrite(const QString& folder) {
  ShowFailure("Ni mogoče izvesti nadgradnje.\n" + CannotWriteAdvice(folder) + "\n" +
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

QString ServerUrl(const QString& resource) {
  QString base = ReadMakerAddresses().updateServer;
  while (base.endsWith('/')) base.chop(1);
  return base + resource;
}

HttpOptions Limited(HttpOptions options, qint64 maxBytes, int deadlineMs) {
  options.maxBytes = maxBytes;
  options.deadlineMs = deadlineMs;
  return options;
}

VersionAnswer ReadVersionReply(const HttpResult& reply) {
  using Kind = VersionAnswer::Kind;
  if (!reply.ok) return {Kind::Failed, "Napaka: " + reply.error};
  // Decimal digits only; a line end after them is forgiven.
  static const QRegularExpression kWholeNumber("\\A[0-9]{1,9}\\z");
  const QString text = QString::fromLatin1(reply.body).trimmed();
  if (!kWholeNumber.match(text).hasMatch()) {
    return {Kind::Failed,
            "Strežnik za posodobitve je vrnil neveljaven podatek o verziji, zato ni mogoče "
            "preveriti, ali je na voljo nova verzija."};
  }
  return {text.toInt() > kVersionNumber ? Kind::Newer : Kind::Current, {}};
}

// The whole file is verified from the page cache, not copied into memory.
bool SignatureVerifies(QFile& file, const QByteArray& publicKeyPem, const QByteArray& signature) {
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
  if (size > 0 && !mapped) return false;
  const QByteArray data = mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                                           static_cast<qsizetype>(size))
                                 : QByteArray();
  const bool verified = VerifyEd25519(publicKeyPem, data, signature);
  if (mapped) file.unmap(mapped);
  file.close();
  return verified;
}

}  // namespace

// What the download thread leaves for the window to show.
struct TAUpdater::Outcome {
  enum class Kind { Done, CannotWrite, Failed, Unverified, Cancelled };
  Kind kind = Kind::Done;
  QString error;
};

// Written by the download thread, painted by the window.
struct TAUpdater::Progress {
  std::atomic<qint64> received{0};
  std::atomic<qint64> total{-1};
};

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

void AskLatestVersion(QObject* context, const UpdaterEnvironment& environment,
                      VersionAnswerHandler done) {
  const HttpOptions options = Limited(environment.http, environment.limits.versionBytes,
                                      environment.limits.versionDeadlineMs);
  const QUrl url(ServerUrl("/apps/nalogar/latest"));
  RunInBackground(
      context, CancelFlag(), [options, url] { return HttpClient(options).Get(url); },
      [done = std::move(done)](const HttpResult& reply) { done(ReadVersionReply(reply)); });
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
  sbPreklici = new QPushButton("Prekliči");
  sbPreklici->setObjectName("sbPreklici");
  sbPreklici->setAutoDefault(false);
  connect(sbPreklici, &QPushButton::clicked, this, &TAUpdater::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(sbPreklici);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Group("Nadgradnja programa", lblStatus));
  layout->addWidget(Group("Napredek", ProgressBar, lProgress));
  layout->addLayout(buttons);
  setFixedSize(380, 240);

  Timer = new QTimer(this);
  Timer->setObjectName("Timer");
  Timer->setInterval(1000);
  connect(Timer, &QTimer::timeout, this, &TAUpdater::TimerTimer);
  m_progressTimer = new QTimer(this);
  m_progressTimer->setInterval(kProgressPaintMs);
  connect(m_progressTimer, &QTimer::timeout, this,
          [this] { ShowProgress(m_progress->received, m_progress->total); });
}

TAUpdater::~TAUpdater() {
  // A download nobody waits for any more stops and removes its file.
  m_cancel.Cancel();
}

QString TAUpdater::ProgramFolder() const {
  return m_environment.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                               : m_environment.programFolder;
}

void TAUpdater::NovaVerzija(VersionAnswerHandler done) {
  AskLatestVersion(this, m_environment, std::move(done));
}

void TAUpdater::DownloadUpdater() {
  if (m_downloading) return;
  const QString target = QDir(ProgramFolder()).filePath(UpdaterFileName());
  if (QFile::exists(target) && !QFile::remove(target)) {
    ShowCannotWrite(ProgramFolder());
    emit DownloadFinished(false);
    return;
  }
  m_downloading = true;
  m_cancel = CancelFlag();
  m_progress = std::make_shared<Progress>();
  m_progressTimer->start();

  const QString url = ServerUrl("/apps/" + UpdaterFileName());
  const UpdaterLimits limits = m_environment.limits;
  const HttpOptions program =
      Limited(m_environment.http, limits.programBytes, limits.programDeadlineMs);
  const HttpOptions signature =
      Limited(m_environment.http, limits.signatureBytes, limits.versionDeadlineMs);
  const QByteArray key = m_environment.publicKeyPem;
  const CancelFlag cancel = m_cancel;
  const std::shared_ptr<Progress> progress = m_progress;
  // The file is written by the download thread as the bytes arrive.
  const auto work = [=]() -> Outcome {
    using Kind = Outcome::Kind;
    QFile partial(target + kPartialSuffix);
    if (!partial.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {Kind::CannotWrite, {}};
    const HttpResult download = HttpClient(program).Get(
        QUrl(url), &partial,
        [&progress](qint64 received, qint64 total) {
          progress->received = received;
          progress->total = total;
        },
        cancel);
    partial.close();
    if (!download.ok) {
      partial.remove();
      return {cancel.IsCancelled() ? Kind::Cancelled : Kind::Failed, download.error};
    }
    const HttpResult signed_ = HttpClient(signature).Get(QUrl(url + ".sig"), nullptr, {}, cancel);
    if (cancel.IsCancelled()) {
      partial.remove();
      return {Kind::Cancelled, {}};
    }
    if (!signed_.ok || !SignatureVerifies(partial, key, signed_.body)) {
      partial.remove();
      return {Kind::Unverified, {}};
    }
    QFile::remove(target);
    if (!partial.rename(target)) {
      partial.remove();
      return {Kind::CannotWrite, {}};
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner | QFile::ExeUser);
    return {Kind::Done, {}};
  };
  RunInBackground(this, m_cancel, work,
                  [this](const Outcome& outcome) { FinishDownload(outcome); });
}

void TAUpdater::FinishDownload(const Outcome& outcome) {
  m_downloading = false;
  m_progressTimer->stop();
  if (m_progress->received > 0) ShowProgress(m_progress->received, m_progress->total);
  using Kind = Outcome::Kind;
  switch (outcome.kind) {
    case Kind::Done:
      if (ProgressBar->maximum() == 0) ProgressBar->setRange(0, 100);
      ProgressBar->setValue(100);
      lProgress->setText(ProgressText(m_progress->received, m_progress->received));
      lblStatus->setText("Prenos končan.");
      break;
    case Kind::CannotWrite:
      ShowCannotWrite(ProgramFolder());
      break;
    case Kind::Failed:
      ShowFailure("Napaka: " + outcome.error);
      break;
    case Kind::Unverified:
      ShowUnverified();
      break;
    case Kind::Cancelled:
      break;  // the user asked for it
  }
  const bool ok = outcome.kind == Kind::Done;
  emit DownloadFinished(ok);
  if (!m_startWhenDone) return;
  if (ok) {
    StartUpdateProgram();
  } else {
    close();
  }
}

void TAUpdater::ShowProgress(qint64 received, qint64 total) {
  if (received == 0) return;
  lblStatus->setText("Prenašam podatke...");
  lProgress->setText(ProgressText(received, total));
  if (total > 0) {
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(ProgressPercent(received, total));
  } else {
    ProgressBar->setRange(0, 0);  // moving bar: the end is not known
  }
}

void TAUpdater::reject() {
  if (m_downloading) {
    m_cancel.Cancel();
    lblStatus->setText("Prenos je preklican.");
  }
  QDialog::reject();
}

void TAUpdater::TimerTimer() {
  Timer->stop();
  m_startWhenDone = true;
  DownloadUpdater();
}

void TAUpdater::StartUpdateProgram() {
  lblStatus->setText("Izvajanje nadgradnje...");
  sbPreklici->setEnabled(false);
  repaint();
  const QString program = QDir(ProgramFolder()).filePath(UpdaterFileName());
  const QStringList arguments{"nalogar"};
  const bool started = m_environment.startProgram ? m_environment.startProgram(program, arguments)
                                                  : StartDetachedProgram(program, arguments);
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
