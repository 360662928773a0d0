#include "platform/DataFolder.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QUrl>

namespace nalogar {

QString DataFolderPath() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(base).filePath("Velnik/Nalogar") + QLatin1Char('/');
}

bool EnsureDataFolder() { return QDir().mkpath(DataFolderPath()); }

QString LogFilePath() { return DataFolderPath() + "log"; }

void EnsureLogFile() {
  QFile file(LogFilePath());
  if (!file.exists()) file.open(QIODevice::WriteOnly | QIODevice::Append);
}

void WriteLog(const QString& text) {
  QFile file(LogFilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  const QString line =
      QDateTime::currentDateTime().toString("yyyy-MM-dd HH-mm-ss") + ": " + text + "\r\n";
  // The log is read with the system's own text tools, so it uses the
  // system's code page.
  QStringEncoder encoder(QStringConverter::System);
  file.write(encoder.encode(line));
}

bool OpenDocument(const QString& target) {
  const QUrl url = QFile::exists(target) ? QUrl::fromLocalFile(target) : QUrl(target);
  return QDesktopServices::openUrl(url);
}

}  // namespace nalogar
