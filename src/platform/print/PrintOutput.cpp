#include "platform/print/PrintOutput.h"

#include <QLayout>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>

#include <algorithm>

namespace nalogar::report {

namespace {

void ConfigurePrinter(QPrinter& printer, const QString& jobName) {
  printer.setFullPage(true);
  printer.setPageLayout(ZeroMarginA4());
  printer.setCopyCount(1);
  printer.setDocName(jobName);
}

QString NotPrinted(const QString& printer) {
  if (printer.isEmpty())
    return QStringLiteral(u"Tiskalnik ni dosegljiv, zato obrazca ni bilo mogoče natisniti.");
  return QStringLiteral(u"Tiskalnik »%1« ni dosegljiv, zato obrazca ni bilo mogoče natisniti.")
      .arg(printer);
}

// Draws the run on a printer in one job; an empty error text from the run
// means the device failed.
OutputResult PrintRun(PageRun& run, QPrinter& printer, RenderMode mode,
                      const PageProgress& progress) {
  OutputResult result;
  result.printer = printer.printerName();
  QPainter painter;
  // A printer that is listed but not reachable fails here.
  if (!painter.begin(&printer)) {
    result.error = PrintError{NotPrinted(printer.printerName())};
    return result;
  }
  result = DrawRun(run, painter, printer, mode, progress);
  result.printer = printer.printerName();
  if (!result.ok()) {
    printer.abort();
    painter.end();
    if (result.error->text.isEmpty()) result.error->text = NotPrinted(printer.printerName());
    return result;
  }
  if (!painter.end()) result.error = PrintError{NotPrinted(printer.printerName())};
  return result;
}

class RealPrintSink final : public PrintSink {
 public:
  OutputResult preview(PageRun& run) override { return ShowPreview(run); }
  OutputResult print(PageRun& run, const PageProgress& progress) override {
    return PrintToDefaultPrinter(run, progress);
  }
};

PreviewToolbarExtension& ToolbarExtension() {
  static PreviewToolbarExtension extension;
  return extension;
}

}  // namespace

OutputResult PrintToDefaultPrinter(PageRun& run, const PageProgress& progress) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    OutputResult none;
    none.error = PrintError{
        QStringLiteral(u"Ni nameščenega privzetega tiskalnika, zato obrazca ni mogoče natisniti. "
                       u"Namestite tiskalnik ali v predogledu izberite drugega.")};
    return none;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  ConfigurePrinter(printer, run.jobName());
  return PrintRun(run, printer, RenderMode::Paper, progress);
}

OutputResult ShowPreview(PageRun& run, QWidget* parent) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  QPrinter printer(QPrinter::HighResolution);
  if (!info.isNull()) printer.setPrinterName(info.printerName());
  ConfigurePrinter(printer, run.jobName());

  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Izpis"));
  dialog.setWindowState(Qt::WindowNoState);
  QSize size(600, 500);
  // Printing from the preview is its first button, one click away.
  if (auto* toolbar = dialog.findChild<QToolBar*>(); toolbar && !toolbar->actions().isEmpty()) {
    const QList<QAction*> actions = toolbar->actions();
    QAction* print = actions.last();
    toolbar->removeAction(print);
    toolbar->insertAction(actions.first(), print);
    toolbar->insertSeparator(actions.first());
    if (ToolbarExtension()) ToolbarExtension()(*toolbar, run);
    // Wide enough for the whole toolbar, none of it in an overflow menu,
    // as far as the screen allows.
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    size.setWidth(
        std::max(size.width(), toolbar->sizeHint().width() + margins.left() + margins.right()));
  }
  if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableSize());
  dialog.resize(size);
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
    view->setZoomMode(QPrintPreviewWidget::FitInView);
  }
  OutputResult printed;
  QObject::connect(
      &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&run, &printed](QPrinter* p) {
        // The dialog draws its pages through a recording engine;
        // a print started from it draws straight onto the
        // printer, without the screen-only items.
        const bool onScreen = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Picture;
        if (onScreen) {
          QPainter painter;
          if (painter.begin(p)) DrawRun(run, painter, *p, RenderMode::Screen);
          return;
        }
        printed = PrintRun(run, *p, RenderMode::Paper, {});
      });
  dialog.exec();
  return printed;
}

void UseRealPrinter() {
  static RealPrintSink real;
  SetProgramPrintSink(&real);
}

void SetPreviewToolbarExtension(PreviewToolbarExtension extension) {
  ToolbarExtension() = std::move(extension);
}

}  // namespace nalogar::report
