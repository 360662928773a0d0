/*
 * Starts a program that outlives this one: on Windows through ShellExecuteW's "open" verb, with
 * the arguments joined into one parameter string; elsewhere through QProcess::startDetached.
 */
#include "platform/StartProgram.h"

#include <QDir>
#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>
#endif

namespace nalogar {

bool StartDetachedProgram(const QString& program, const QStringList& arguments) {
#ifdef Q_OS_WIN
  QStringList quoted;
  // An argument with a space is wrapped in double quotes so it stays one argument: my file.csv
  // becomes "my file.csv".
  for (const QString& argument : arguments)
    quoted << (argument.contains(QLatin1Char(' ')) ? QLatin1Char('"') + argument + QLatin1Char('"')
                                                   : argument);
  const std::wstring file = QDir::toNativeSeparators(program).toStdWString();
  const std::wstring parameters = quoted.join(QLatin1Char(' ')).toStdWString();
  // Above 32 is success; anything else is an error code.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", file.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
  return result > 32;
#else
  return QProcess::startDetached(program, arguments);
#endif
}

}  // namespace nalogar
