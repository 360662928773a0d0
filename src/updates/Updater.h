#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "platform/Background.h"
#include "platform/net/HttpClient.h"
#include "shell/Features.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace nalogar {

// How much and how long each request of the update may take.
struct UpdaterLimits {
  qint64 versionBytes = 256;  // the answer is a few digits
  int versionDeadlineMs = 30 * 1000;
  qint64 programBytes = 64 * 1024 * 1024;
  int programDeadlineMs = 30 * 60 * 1000;  // 64 MB at a slow half a megabit
  qint64 signatureBytes = 1024;            // 64 bytes
};

// What the update window reaches outside itself; tests replace any of it.
struct UpdaterEnvironment {
  // The key downloads must be signed with; empty means the maker's own.
  QByteArray publicKeyPem;
  HttpOptions http;
  UpdaterLimits limits;
  // Where the update program is saved; empty means the running program's folder.
  QString programFolder;
  // Starts the update program; empty means a detached process.
  std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
  // Ends this program once the update program runs; empty means quitting the application.
  std::function<void()> quit;
};

// "updater.exe" on Windows, "updater" elsewhere.
QString UpdaterFileName();
// Deletes an update program (or a broken-off download) left in the folder.
void RemoveLeftoverUpdater(const QString& folder = {});

int ProgressPercent(qint64 received, qint64 total);
// "45%  (450 / 1000)"; without a length only the received count.
QString ProgressText(qint64 received, qint64 total);

// Asks the update server for the latest version in the background; `done`
// gets the answer on the window thread unless `context` is gone by then.
// After a failure the answer carries the message to show ("Napaka: …").
void AskLatestVersion(QObject* context, const UpdaterEnvironment& environment,
                      VersionAnswerHandler done);

// The update window: downloads, verifies and starts the update program. The
// download runs in the background with its progress shown, and "Prekliči",
// Esc or closing the window stops it.
class TAUpdater : public QDialog {
  Q_OBJECT

 public:
  explicit TAUpdater(QWidget* parent = nullptr, UpdaterEnvironment environment = {});
  ~TAUpdater() override;

  // Whether the server offers a version newer than this one (AskLatestVersion).
  void NovaVerzija(VersionAnswerHandler done);
  // Starts downloading the update program and its signature; the program is
  // kept only when the signature verifies. Failures are shown to the user;
  // DownloadFinished tells the end.
  void DownloadUpdater();
  bool Downloading() const { return m_downloading; }

  // One tick, about a second after the window shows, starts the download;
  // when it succeeds the update program is started and this program ends.
  QTimer* Timer;

 signals:
  void DownloadFinished(bool ok);

 protected:
  void reject() override;

 private:
  struct Outcome;
  void TimerTimer();
  void FinishDownload(const Outcome& outcome);
  void StartUpdateProgram();
  void ShowProgress(qint64 received, qint64 total);
  QString ProgramFolder() const;

  UpdaterEnvironment m_environment;
  QLabel* lblStatus;
  QProgressBar* ProgressBar;
  QLabel* lProgress;
  QPushButton* sbPreklici;
  QTimer* m_progressTimer;
  CancelFlag m_cancel;
  bool m_downloading = false;
  bool m_startWhenDone = false;
  struct Progress;
  std::shared_ptr<Progress> m_progress;
};

}  // namespace nalogar
