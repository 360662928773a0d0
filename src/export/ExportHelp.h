#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "export/ExportArguments.h"

class QIODevice;

namespace nalogar {

// Answers --help (-h) and --version of the export command: the exit code when
// the arguments ask for one of them, nothing when they ask for a mode. The
// help lists usages, one line per mode of the command.
std::optional<int> AnswerExportHelp(const QStringList& arguments, const QStringList& usages,
                                    QIODevice& out, QIODevice& err);

// The help's last line, pointing to the manual page where one is installed
// for the program in programFolder: "man nalogar-export" when the page is
// where man finds it for the program on the PATH, "man -l PAGE" when it is
// beside a program elsewhere (another prefix, the build folder), and
// nothing when there is no page.
QString ManualLine(const QString& programFolder);

// --codes: the table of purpose codes, one "CODE - description" a line.
int RunCodesMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err);

}  // namespace nalogar
