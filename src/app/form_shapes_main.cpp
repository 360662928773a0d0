// Build tool, not shipped: writes the shapes of the blank forms' SVG files
// as pictures of painter commands, for a build whose Qt has no SVG renderer.
//   nalogar-form-shapes OUT_FOLDER FILE.svg...
// Each FILE.svg becomes OUT_FOLDER/FILE.svg.pic.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

#include "platform/report/VectorPicture.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Only its own lines: Qt's notices (the offscreen platform's missing
  // runtime folder) are dropped.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "%s\n", qPrintable(message));
  });
  QGuiApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  if (arguments.size() < 2) {
    std::fprintf(stderr, "usage: nalogar-form-shapes OUT_FOLDER FILE.svg...\n");
    return 2;
  }
  const QDir out(arguments.first());
  for (const QString& file : arguments.mid(1)) {
    const QString target =
        out.filePath(nalogar::report::VectorPicture::ShapesFile(QFileInfo(file).fileName()));
    if (!nalogar::report::VectorPicture(file).saveShapes(target)) {
      std::fprintf(stderr, "nalogar-form-shapes: %s: cannot draw or write %s\n", qPrintable(file),
                   qPrintable(target));
      return 1;
    }
  }
  return 0;
}
