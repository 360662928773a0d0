#include <QFile>
#include <QGuiApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

#include "export/ExportCommand.h"
#include "platform/Allocator.h"
#include "platform/OwnStandardError.h"

int main(int argc, char* argv[]) {
  nalogar::KeepLargeBlocksForReuse();
  // Sheets are drawn with fonts and pictures, which need a GUI application;
  // the offscreen platform keeps the command free of any display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard error carries the command's own lines only: what libraries
  // write there goes nowhere, and of Qt's messages only the critical ones
  // are kept (its notices, such as the offscreen platform's missing runtime
  // folder, are dropped).
  static std::FILE* const own = nalogar::SetStandardErrorAside();
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(own, "%s\n", qPrintable(message));
  });
  QGuiApplication app(argc, argv);
#ifdef Q_OS_WIN
  // Payload bytes must leave unchanged: no line feed becomes CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  QFile out;
  QFile err;
  out.open(stdout, QIODevice::WriteOnly);
  err.open(own, QIODevice::WriteOnly);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const int code = nalogar::RunExportCommand(arguments, out, err);
  // Output waits in buffers until this flush, which is where a full disk or a
  // closed pipe shows; a run whose result did not arrive has failed.
  if (code != nalogar::kExportFailed && !out.flush())
    return nalogar::FailExport(err, nalogar::OutputFailure(out));
  return code;
}
