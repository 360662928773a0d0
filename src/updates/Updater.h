#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/net/HttpClient.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace nalogar {

// What the update window reaches outside itself; tests replace any of it.
struct UpdaterEnvironment {
  // The key downloads must be signed with; empty means the maker's own.
  QByteArray publicKeyPem;
  HttpOptions http;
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

// The update window: asks the update server for the latest version and
// downloads, verifies and starts the update program.
class TAUpdater : public QDialog {
  Q_OBJECT

 public:
  explicit TAUpdater(QWidget* parent = nullptr, UpdaterEnvironment environment = {});

  // Whether the server offers a version newer than this one. After a failure
  // (shown to the user) the answer is false.
  bool NovaVerzija();
  // Downloads the update program and its signature, and keeps the program only
  // when the signature verifies. Failures are shown to the user.
  bool DownloadUpdater();

  // One tick, about a second after the window shows, starts the download.
  QTimer* Timer;

 private:
  void TimerTimer();
  void ShowProgress(qint64 received, qint64 total);
  QString ServerUrl(const QString& resource) const;
  QString ProgramFolder() const;

  UpdaterEnvironment m_environment;
  QLabel* lblStatus;
  QProgressBar* ProgressBar;
  QLabel* lProgress;
};

}  // namespace nalogar
