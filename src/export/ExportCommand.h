#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace nalogar {

// Exit codes of the export command.
inline constexpr int kExportOk = 0;
inline constexpr int kExportFailed = 2;

// The headless export command for scripts and integrators. Writes its result
// to out and one line per problem to err; returns the process exit code.
int RunExportCommand(const QStringList& arguments, QIODevice& out, QIODevice& err);

// For modes: writes the one error line and returns kExportFailed.
int FailExport(QIODevice& err, const QString& line);

// The error line when standard output could not take the result (a full disk,
// a closed pipe).
QString OutputFailure(const QIODevice& out);

// For modes: what waits in the output's buffers handed on, where a full disk
// or a closed pipe shows; false when it could not be.
bool FlushExportOutput(QIODevice& out);

// For modes: writes the whole result at once and hands it on; kExportFailed
// (with its line) when it cannot.
int WriteExportOutput(QIODevice& out, QIODevice& err, const QByteArray& bytes);

}  // namespace nalogar
