#pragma once

#include <QStringList>

#include <optional>

class QIODevice;

namespace nalogar {

// The windowed program's command line: --help (-h) and --version answer and
// end the run before any window or display is needed. Returns the exit code
// when the arguments ask for one of them (2 when out refuses the answer),
// nothing otherwise.
std::optional<int> AnswerProgramOptions(const QStringList& arguments, QIODevice& out);

// Once the application object has taken Qt's own options (-platform, -style),
// any argument left is refused with one usage line: exit code 2.
std::optional<int> RefuseLeftoverArguments(const QStringList& arguments, QIODevice& err);

}  // namespace nalogar
