#pragma once

#include <QSqlDatabase>

#include "platform/db/Database.h"

namespace nalogar {

inline constexpr int kSchemaVersion = 3;

// Creates the tables of schema version 0 in a new, empty database.
DbError CreateTables(QSqlDatabase db);

struct SchemaResult {
  int version = 0;  // the version the file is at after the call
  DbError error;    // the engine's text when a step failed
};

// Brings the database from whatever version it holds up to version 3. Each
// step runs in a transaction, so a failure leaves the file at the previous
// version. A version above 3 (a later release) is left untouched.
SchemaResult UpgradeSchema(QSqlDatabase db);

// What the main window does at start once the file is chosen: creates the
// file when it does not exist, opens the program's connection, creates the
// tables for a new file and upgrades the schema. A new file whose tables
// could not be made is removed again, so the next start begins afresh; an
// existing file is never overwritten or removed.
SchemaResult PrepareDatabase(const QString& path);

}  // namespace nalogar
