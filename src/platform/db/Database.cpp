#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include "platform/FileErrors.h"

namespace nalogar {

namespace {

// What the user can do something about, by the engine's result code.
QString Explanation(const QSqlError& error) {
  if (!QSqlDatabase::contains(kDatabaseConnection))
    return QStringLiteral(
        u"Baza podatkov ni na voljo, ker datoteke s podatki ob zagonu ni bilo "
        u"mogoče uporabiti.");
  const int code = error.nativeErrorCode().toInt() & 0xff;  // the primary code
  switch (code) {
    case 8:  // read only
      return QStringLiteral(u"Datoteke s podatki ni mogoče spreminjati: odprta je samo za branje.");
    case 11:  // corrupt
    case 26:  // not a database
      return QStringLiteral(u"Datoteka s podatki je poškodovana.");
    case 13:  // full
      return QStringLiteral(u"Na disku ni več prostora.");
    case 5:  // busy
    case 6:  // locked
      return QStringLiteral(u"Datoteko s podatki ima zaklenjeno drug program.");
    default:
      return {};
  }
}

}  // namespace

QString EngineErrorText(const QSqlError& error) {
  const QString text = error.text().trimmed();
  const QString explanation = Explanation(error);
  if (explanation.isEmpty())
    return text.isEmpty() ? QStringLiteral("Neznana napaka baze podatkov.") : text;
  return text.isEmpty() ? explanation : explanation + QStringLiteral(" (") + text + u')';
}

QString ChooseDatabaseFile(const QString& dataFolder, const QString& workingFolder) {
  const QString target = QDir(dataFolder).filePath(kDatabaseFileName);
  const QString old = QDir(workingFolder).filePath(kDatabaseFileName);
  if (!QFileInfo::exists(old) || QFileInfo(old) == QFileInfo(target)) return target;
  // QFile::rename never replaces an existing file, which is what keeps the
  // data folder's own database safe here.
  return QFile::rename(old, target) ? target : old;
}

DbError OpenDatabase(const QString& path, OpenMode mode) {
  CloseDatabase();
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kDatabaseConnection);
  db.setDatabaseName(path);
  if (mode == OpenMode::ReadOnly) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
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
    return FileErrorReason(file);
  return std::nullopt;
}

}  // namespace nalogar
