#pragma once

#include <QString>

namespace nalogar {

// An older installation kept its "podatki.dat" beside the program. This
// takes it over into the data folder when it is a database of this program
// (looked at for reading only, never changed) and the data folder has none
// yet: moved, or copied where the program's folder may not be written. Any
// other file of that name stays where it is, and the user is told once that
// it is not one this program can read (the answer is empty every other
// time). Only the program's own folder is looked in: the working folder is
// wherever the program was started from.
QString TakeOverOlderDatabase(const QString& dataFolder, const QString& programFolder);

}  // namespace nalogar
