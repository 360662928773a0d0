/*
 * Runs the export command in this process against two in-memory buffers and hands back its exit
 * code and both streams. ExportForm first writes the orders JSON as nalogi.json in the folder,
 * then runs --form, --orders and --out with the extra options appended. Its exit code and standard
 * error come back to the caller.
 */
#include "export/ExportFixture.h"

#include <QBuffer>
#include <QDir>

#include "export/ExportCommand.h"
#include "support/TestFiles.h"

namespace nalogar::test {

CommandRun RunExport(const QStringList& arguments) {
  // The buffers must be open for writing before the command gets them, or what it writes would be
  // lost.
  QBuffer out;
  QBuffer err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  CommandRun run;
  run.code = RunExportCommand(arguments, out, err);
  run.out = out.data();
  run.err = err.data();
  return run;
}

int ExportForm(const QString& form, const QByteArray& json, const QString& folder,
               const QString& pdf, QString& errors, const QStringList& more) {
  // Each call overwrites the same nalogi.json, so runs that share a folder see only the last
  // orders.
  const QString orders = QDir(folder).filePath(QStringLiteral("nalogi.json"));
  WriteBytes(orders, json);
  const CommandRun run =
      RunExport(QStringList{QStringLiteral("--form"), form, QStringLiteral("--orders"), orders,
                            QStringLiteral("--out"), pdf} +
                more);
  errors = QString::fromUtf8(run.err);
  return run.code;
}

}  // namespace nalogar::test
