#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nalogar::test {

// What one run of the export command gave: its exit code, standard output
// and standard error.
struct CommandRun {
  int code = -1;
  QByteArray out;
  QByteArray err;
};

// Runs the export command in this process with the arguments.
CommandRun RunExport(const QStringList& arguments);

// Writes `json` as the orders file into `folder` and runs the export of the
// form into `pdf`, with `more` options. Returns the exit code; `errors` gets
// what went to standard error.
int ExportForm(const QString& form, const QByteArray& json, const QString& folder,
               const QString& pdf, QString& errors, const QStringList& more = {});

}  // namespace nalogar::test
