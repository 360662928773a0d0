#pragma once

#include <QStringList>

#include <optional>

class QIODevice;

namespace nalogar {

// Answers --help (-h) and --version of the export command: the exit code when
// the arguments ask for one of them, nothing when they ask for a mode. The
// help lists usages, one line per mode of the command.
std::optional<int> AnswerExportHelp(const QStringList& arguments, const QStringList& usages,
                                    QIODevice& out, QIODevice& err);

}  // namespace nalogar
