#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

class QIODevice;
class QProcessEnvironment;

namespace nalogar {

// The windowed program's command line: --help (-h) and --version answer and
// end the run before any window or display is needed. Returns the exit code
// when the arguments ask for one of them (2 when out refuses the answer),
// nothing otherwise.
std::optional<int> AnswerProgramOptions(const QStringList& arguments, QIODevice& out);

// Any argument but Qt's own options (-platform, -style and the others the
// application object takes, with their values) is refused with one usage
// line: exit code 2. Runs before the application object exists, so a wrong
// argument is told also where no display is.
std::optional<int> RefuseUnknownArguments(const QStringList& arguments, QIODevice& err);

// The exit code of a start without a graphical desktop.
inline constexpr int kNoDesktop = 1;

// Before Qt tries to reach the desktop: the line to print when, as far as
// can be told, there is none (on Linux and the like: the platform chosen by
// -platform or QT_QPA_PLATFORM needs a display server, and neither DISPLAY
// nor WAYLAND_DISPLAY names one); nothing otherwise.
std::optional<QString> MissingDesktop(const QStringList& arguments,
                                      const QProcessEnvironment& environment);

// While the application object connects to the desktop: a failure Qt
// cannot go on from (a display that cannot be opened) ends the program with
// a Slovenian line on stderr and kNoDesktop instead of Qt's English text and
// an abort. Qt's notices of that moment are held back and passed on once the
// connection is made.
class DesktopConnection {
 public:
  DesktopConnection();
  ~DesktopConnection();
  DesktopConnection(const DesktopConnection&) = delete;
  DesktopConnection& operator=(const DesktopConnection&) = delete;
};

}  // namespace nalogar
