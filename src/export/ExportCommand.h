#pragma once

#include <QStringList>

class QIODevice;

namespace nalogar {

// The headless export command for scripts and integrators. Writes its result
// to out and one line per problem to err; returns the process exit code.
int RunExportCommand(const QStringList& arguments, QIODevice& out, QIODevice& err);

}  // namespace nalogar
