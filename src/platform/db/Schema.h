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

struct SchemaResult {
  int version = 0;        // the version the file is at after the call
  DbError error;          // why the file cannot be used; no connection is left open then
  bool readOnly = false;  // the file is open for reading only
  QString warning;        // what the user must know about a file that is used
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
// begins afresh; an existing file is never overwritten or removed.
SchemaResult PrepareDatabase(const QString& path);

}  // namespace nalogar
