#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <optional>

namespace nalogar {

// The program's one connection; other windows reach it with
// QSqlDatabase::database(kDatabaseConnection).
inline constexpr const char* kDatabaseConnection = "podatki";
inline constexpr const char* kDatabaseFileName = "podatki.dat";

// An engine failure as a value: what the user is told, or nothing on success.
using DbError = std::optional<QString>;

// How long a statement waits for another program's lock on the file before
// it gives up: long enough for a short write of another program (an
// export recording its history), short enough that no start waits long.
inline constexpr int kBusyTimeoutMs = 3000;

// What a user is told of an engine failure: a Slovenian sentence of what
// happened (no database this run, a file open for reading only, a full
// disk, a damaged or locked file, or a general one), followed by the path of
// the database file. The engine's own text goes to the log, never into the
// message.
QString EngineErrorText(const class QSqlError& error);
// The sentence alone, for a message that names the file itself.
QString EngineProblem(const class QSqlError& error);
// Whether the failure is another program's lock on the file (it is busy,
// not damaged): the same statement may succeed later.
bool IsBusy(const class QSqlError& error);

enum class OpenMode { ReadWrite, ReadOnly };

// Opens the file under the program's connection name (replacing an earlier
// connection of that name). A file that does not exist is not created here.
// A read-only connection refuses every write, so the file stays as it is.
// Every statement waits up to kBusyTimeoutMs for another program's lock.
DbError OpenDatabase(const QString& path, OpenMode mode = OpenMode::ReadWrite);
// The engine's options of every connection the program opens.
QString ConnectOptions(OpenMode mode);
// Closes and removes the program's connection.
void CloseDatabase();
QSqlDatabase Database();

// What work on another thread needs to reach the program's database file:
// a connection serves only the thread that made it. Read it on the window
// thread; the path is empty when there is no database this run.
struct DatabaseTarget {
  QString path;
  QString options;
};
DatabaseTarget CurrentDatabaseTarget();

// A connection of the calling thread's own to the program's file, with the
// program connection's options (a read-only file stays read-only); closed
// and removed when it goes. Make it, use it and let it go on that thread.
class ThreadConnection {
 public:
  explicit ThreadConnection(const DatabaseTarget& target);
  ~ThreadConnection();
  ThreadConnection(const ThreadConnection&) = delete;
  ThreadConnection& operator=(const ThreadConnection&) = delete;

  QSqlDatabase db() const;
  // Why it could not be opened; nothing when it is open.
  const std::optional<QSqlError>& error() const { return m_error; }

 private:
  QString m_name;
  std::optional<QSqlError> m_error;
};

// Creates an empty file that only its owner may read and write, so the
// registers are not readable by other users of the machine. A failure
// comes back as an empty text (the system's words are logged).
DbError CreateDatabaseFile(const QString& path);

}  // namespace nalogar
