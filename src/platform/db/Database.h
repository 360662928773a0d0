#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace nalogar {

// The program's one connection; other windows reach it with
// QSqlDatabase::database(kDatabaseConnection).
inline constexpr const char* kDatabaseConnection = "podatki";
inline constexpr const char* kDatabaseFileName = "podatki.dat";

// An engine failure as a value: the engine's own text, or nothing on success.
using DbError = std::optional<QString>;

// The text of an error (never empty, so a failure always says something):
// a Slovenian sentence for what a user can act on (no database this run, a
// file open for reading only, a full disk, a damaged file) followed by the
// engine's own text, which is all there is for anything else.
QString EngineErrorText(const class QSqlError& error);

// Chooses the database file for this run. A "podatki.dat" in the working
// folder (left by an older installation) is moved into the data folder; when
// the move fails (for instance because the data folder already holds one)
// the working-folder file is used where it is and nothing else is touched.
// Otherwise the data folder's file is used.
QString ChooseDatabaseFile(const QString& dataFolder, const QString& workingFolder);

enum class OpenMode { ReadWrite, ReadOnly };

// Opens the file under the program's connection name (replacing an earlier
// connection of that name). A file that does not exist is not created here.
// A read-only connection refuses every write, so the file stays as it is.
DbError OpenDatabase(const QString& path, OpenMode mode = OpenMode::ReadWrite);
// Closes and removes the program's connection.
void CloseDatabase();
QSqlDatabase Database();

// Creates an empty file that only its owner may read and write, so the
// registers are not readable by other users of the machine.
DbError CreateDatabaseFile(const QString& path);

}  // namespace nalogar
