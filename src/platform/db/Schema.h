#pragma once

#include <QSqlDatabase>

#include "platform/db/Database.h"

namespace nalogar {

inline constexpr int kSchemaVersion = 4;
// The last version that changed the registers' tables: a file at this
// version or later can be read for printing without an upgrade.
inline constexpr int kRegistersVersion = 3;

// Creates the tables of schema version 0 in a new, empty database.
DbError CreateTables(QSqlDatabase db);

// Why a file cannot be used.
enum class SchemaFailure {
  None,
  // Another program holds the file locked (it is writing to it): the file is
  // sound, nothing was changed, and a later try may succeed.
  Busy,
  // Anything else: a damaged file, one of another program, one that cannot
  // be made, opened or upgraded.
  Refused,
};

struct SchemaResult {
  int version = 0;        // the version the file is at after the call
  DbError error;          // why the file cannot be used; no connection is left open then
  bool readOnly = false;  // the file is open for reading only
  QString warning;        // what the user must know about a file that is used
  // The kind of the error, so that a caller can word what to do next.
  SchemaFailure failure = SchemaFailure::None;
};

// Brings the database from whatever version it holds up to kSchemaVersion. Each
// step runs in a transaction, so a failure leaves the file at the previous
// version. The version is the higher of what `razno` says and what the
// columns show, so a lost or unreadable version row never sends a file back
// through steps it has taken. A higher version (a later release) is left
// untouched. Errors say what happened in Slovenian (the engine's text goes
// to the log).
SchemaResult UpgradeSchema(QSqlDatabase db);

// What the main window does at start once the file is chosen: creates the
// file when it does not exist, opens the program's connection, checks the
// file quickly, creates the tables of a new (or still empty) file in one
// transaction and upgrades the schema. A damaged file, a file of another
// program or a failed upgrade leaves no connection and an error that says
// what is wrong and where the file is; a file of a later release, and one
// the user may not write, is used for reading only, with a warning that
// names it. Such files are never written. A new
// file whose tables could not be made is removed again, so the next start
// begins afresh; an existing file is never overwritten or removed. A file
// another program keeps locked beyond kBusyTimeoutMs fails as Busy, with a
// message that names the other program; it is never taken for damage.
SchemaResult PrepareDatabase(const QString& path);

// What a look at a file finds, read only and without changing it.
enum class FileKind {
  Ours,   // a database with this program's tables
  Busy,   // another program holds it locked: it could not be looked at
  Other,  // anything else: no database, a damaged one, one of another program
};
FileKind ExamineDatabaseFile(const QString& path);

}  // namespace nalogar
