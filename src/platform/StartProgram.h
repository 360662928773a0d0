#pragma once

#include <QString>
#include <QStringList>

namespace nalogar {

// Starts a program and leaves it running after this one ends. On Windows
// through the shell's "open", as Explorer starts it: a program whose manifest
// asks for administrator rights gets the system's question instead of a
// refusal. Returns whether it started.
bool StartDetachedProgram(const QString& program, const QStringList& arguments);

}  // namespace nalogar
