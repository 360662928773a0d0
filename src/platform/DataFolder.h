#pragma once

#include <QString>

namespace nalogar {

// The per-user data folder: the local application data folder followed by
// "Velnik/Nalogar/", always with a trailing separator. It holds the database,
// the log and the QR work files.
QString DataFolderPath();
// Creates the data folder with every missing parent; false when that fails.
bool EnsureDataFolder();

// The log file: the data folder followed by "log" (no extension).
QString LogFilePath();
// Creates the log file empty when it does not exist yet.
void EnsureLogFile();
// Appends one line "yyyy-mm-dd hh-mm-ss: text" to the log. The file is opened
// and closed for every line so nothing is lost when the program ends badly.
// A failure to write is ignored: the log never stops the program.
void WriteLog(const QString& text);

// Opens a web address or a file with the platform's default handler.
bool OpenDocument(const QString& target);

}  // namespace nalogar
