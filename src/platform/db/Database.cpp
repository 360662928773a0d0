/*
 * Holds the program's one named SQLite connection and turns engine failures into Slovenian
 * sentences for the user. OpenDatabase and CloseDatabase add and remove that connection.
 * EngineProblem, EngineErrorText and IsBusy read only the low byte of the engine's result code.
 * CurrentDatabaseTarget copies the connection's file and options, so a ThreadConnection on another
 * thread can open the same file under a name of its own.
 */
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QSqlError>

#include <atomic>

#include "platform/DataFolder.h"
#include "platform/FileErrors.h"

namespace nalogar {

namespace {

// What the user can do something about, by the engine's result code.
QString Explanation(const QSqlError& error) {
  // With no program connection registered, every error reads as no database this run, whatever its
  // code.
  if (!QSqlDatabase::contains(kDatabaseConnection))
    return QStringLiteral(
        u"Baza podatkov ni na voljo, ker datoteke s podatki ob zagonu ni bilo "
        u"mogoče uporabiti.");
  // Extended codes carry the primary code in the low byte: 261 & 0xff gives 5, which reads as
  // busy.
  switch (error.nativeErrorCode().toInt() & 0xff) {  // the primary code
    case 8:                                          // read only
      return QStringLiteral(
          u"Datoteke s podatki ni mogoče spreminjati, ker je odprta samo za branje.");
    case 11:  // corrupt
    case 26:  // not a database
      return QStringLiteral(u"Datoteka s podatki je poškodovana.");
    case 13:  // full
      return QStringLiteral(u"Na disku ni več prostora za datoteko s podatki.");
    case 5:  // busy
    case 6:  // locked
      return QStringLiteral(u"Datoteko s podatki ima zaklenjeno drug program.");
    case 14:  // cannot open
      return QStringLiteral(u"Datoteke s podatki ni mogoče odpreti.");
    case 10:  // input or output
      return QStringLiteral(u"Datoteke s podatki ni bilo mogoče prebrati ali zapisati.");
    case 19:  // constraint
      return QStringLiteral(u"Baza podatkov teh podatkov ni sprejela.");
    default:
      return QStringLiteral(u"Baza podatkov je javila napako.");
  }
}

QString OpenFilePath() {
  if (!QSqlDatabase::contains(kDatabaseConnection)) return {};
  // Passing false looks the connection up without opening it.
  return QSqlDatabase::database(kDatabaseConnection, false).databaseName();
}

}  // namespace

QString EngineProblem(const QSqlError& error) {
  const QString engineText = error.text().trimmed();
  if (!engineText.isEmpty()) WriteLog(QStringLiteral(u"Baza podatkov: ") + engineText);
  return Explanation(error);
}

QString EngineErrorText(const QSqlError& error) {
  const QString problem = EngineProblem(error);
  const QString path = OpenFilePath();
  // For example, the locked-file sentence, a newline, then the file's path with the platform's
  // separators; there is no path line when no connection exists.
  return path.isEmpty() ? problem : problem + u'\n' + QDir::toNativeSeparators(path);
}

bool IsBusy(const QSqlError& error) {
  const int code = error.nativeErrorCode().toInt() & 0xff;
  return code == 5 || code == 6;  // busy; locked
}

QString ConnectOptions(OpenMode mode) {
  // ReadOnly, for example, gives QSQLITE_BUSY_TIMEOUT=3000;QSQLITE_OPEN_READONLY.
  QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
  if (mode == OpenMode::ReadOnly) options += QStringLiteral(";QSQLITE_OPEN_READONLY");
  return options;
}

DbError OpenDatabase(const QString& path, OpenMode mode) {
  // Removing any earlier connection first keeps addDatabase from meeting a name already in use.
  CloseDatabase();
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kDatabaseConnection);
  db.setDatabaseName(path);
  db.setConnectOptions(ConnectOptions(mode));
  // A failed open leaves the connection registered under the name, unopened.
  if (!db.open()) return EngineProblem(db.lastError());
  return std::nullopt;
}

void CloseDatabase() {
  if (!QSqlDatabase::contains(kDatabaseConnection)) return;
  {
    // The handle lives in its own block, so no copy of it remains when removeDatabase runs.
    QSqlDatabase db = QSqlDatabase::database(kDatabaseConnection, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(kDatabaseConnection);
}

QSqlDatabase Database() { return QSqlDatabase::database(kDatabaseConnection); }

DatabaseTarget CurrentDatabaseTarget() {
  if (!QSqlDatabase::contains(kDatabaseConnection)) return {};
  const QSqlDatabase db = QSqlDatabase::database(kDatabaseConnection, false);
  return {db.databaseName(), db.connectOptions()};
}

ThreadConnection::ThreadConnection(const DatabaseTarget& target) {
  // A counter shared by all threads gives each connection its own name: podatki-1, podatki-2, and
  // so on.
  static std::atomic_int made{0};
  m_name = QStringLiteral("%1-%2").arg(QLatin1String(kDatabaseConnection)).arg(++made);
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
  if (target.path.isEmpty()) {
    // No database this run: opening an empty name would make a new one.
    m_error = QSqlError(QString(), QString(), QSqlError::ConnectionError);
    return;
  }
  db.setDatabaseName(target.path);
  db.setConnectOptions(target.options);
  // On failure the engine's error is kept for error(); the connection stays registered until the
  // destructor removes it.
  if (!db.open()) m_error = db.lastError();
}

ThreadConnection::~ThreadConnection() {
  {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase ThreadConnection::db() const { return QSqlDatabase::database(m_name, false); }

DbError CreateDatabaseFile(const QString& path) {
  QFile file(path);
  // An existing file is refused here, and NewOnly also fails the open if one appears in between,
  // so no file is overwritten.
  if (file.exists()) return QStringLiteral("Datoteka %1 že obstaja.").arg(path);
  // Created with the owner's permissions from the start, not narrowed later.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
    WriteLog(QStringLiteral(u"Datoteke s podatki ni mogoče ustvariti: ") + file.errorString());
    return FileErrorReason(file);  // the common reasons in Slovenian
  }
  return std::nullopt;
}

}  // namespace nalogar
