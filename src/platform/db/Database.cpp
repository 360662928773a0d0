#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

namespace nalogar {

QString EngineErrorText(const QSqlError& error) {
  const QString text = error.text().trimmed();
  return text.isEmpty() ? QStringLiteral("Neznana napaka baze podatkov.") : text;
}

QString ChooseDatabaseFile(const QString& dataFolder, const QString& workingFolder) {
  const QString target = QDir(dataFolder).filePath(kDatabaseFileName);
  const QString old = QDir(workingFolder).filePath(kDatabaseFileName);
  if (!QFileInfo::exists(old) || QFileInfo(old) == QFileInfo(target)) return target;
  // QFile::rename never replaces an existing file, which is what keeps the
  // data folder's own database safe here.
  return QFile::rename(old, target) ? target : old;
}

DbError OpenDatabase(const QString& path) {
  CloseDatabase();
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kDatabaseConnection);
  db.setDatabaseName(path);
  if (!db.open()) return EngineErrorText(db.lastError());
  return std::nullopt;
}

void CloseDatabase() {
  if (!QSqlDatabase::contains(kDatabaseConnection)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(kDatabaseConnection, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(kDatabaseConnection);
}

QSqlDatabase Database() { return QSqlDatabase::database(kDatabaseConnection); }

DbError CreateDatabaseFile(const QString& path) {
  QFile file(path);
  if (file.exists()) return QStringLiteral("Datoteka %1 že obstaja.").arg(path);
  // Created with the owner's permissions from the start, not narrowed later.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
    return file.errorString();
  return std::nullopt;
}

}  // namespace nalogar
