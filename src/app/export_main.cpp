#include <QCoreApplication>
#include <QFile>

#include "export/ExportCommand.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QFile out;
  QFile err;
  out.open(stdout, QIODevice::WriteOnly);
  err.open(stderr, QIODevice::WriteOnly);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  return nalogar::RunExportCommand(arguments, out, err);
}
