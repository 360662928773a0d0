#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

#include "export/ExportCommand.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
#ifdef Q_OS_WIN
  // Payload bytes must leave unchanged: no line feed becomes CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  QFile out;
  QFile err;
  out.open(stdout, QIODevice::WriteOnly);
  err.open(stderr, QIODevice::WriteOnly);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  return nalogar::RunExportCommand(arguments, out, err);
}
