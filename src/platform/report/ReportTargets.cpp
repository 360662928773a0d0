/*
 * Sends a report to its outputs: an A4 image in memory, a PDF file of one or more pages, the
 * default printer, or a modal preview from which the user may print. Each output that can fail
 * answers with a PrintResult carrying the message the user is shown. Each page is set up as
 * zero-margin A4, and all drawing goes through RenderPage or a PageRenderer kept from page to
 * page. A PdfOutput is used as addPage any number of times, then finish. Print actions reach the
 * preview and printer through ActivePrintSink, which gives an installed sink, such as
 * PdfFilePrintSink, or the real one.
 */
#include "platform/report/ReportTargets.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

namespace nalogar::report {

namespace {

QPageLayout ZeroMarginA4() {
  // Both QPdfWriter and QPrinter start with margins of their own, which
  // would move every box of the form.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

void ConfigurePrinter(QPrinter& printer, const QString& title) {
  printer.setFullPage(true);
  printer.setPageLayout(ZeroMarginA4());
  printer.setCopyCount(1);
  printer.setDocName(title);
}

QString CannotWrite(const QString& path) {
  return QStringLiteral(u"Datoteke »%1« ni mogoče zapisati.").arg(QDir::toNativeSeparators(path));
}

// With no printer name the message leaves the name out, so the user never sees an empty pair of
// quotes.
QString NotPrinted(const QString& printer) {
  if (printer.isEmpty())
    return QStringLiteral(u"Tiskalnik ni dosegljiv, zato obrazca ni bilo mogoče natisniti.");
  return QStringLiteral(u"Tiskalnik »%1« ni dosegljiv, zato obrazca ni bilo mogoče natisniti.")
      .arg(printer);
}

// Tells the layout when its preview window opens.
class PreviewShowFilter final : public QObject {
 public:
  explicit PreviewShowFilter(Report& report) : m_report(report) {}
  // Only the first Show is reported, so showing the dialog again does not notify the report twice;
  // the base filter lets the event go on to the dialog.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !m_told) {
      m_told = true;
      m_report.notifyPreviewShowing();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Report& m_report;
  bool m_told = false;
};

class RealPrintSink final : public PrintSink {
 public:
  PrintResult preview(Report& report) override { return ShowPreview(report); }
  PrintResult print(Report& report) override { return PrintToDefaultPrinter(report); }
};

// The installed sink, not owned; null means the real one is used.
PrintSink* g_sink = nullptr;

}  // namespace

QImage RenderToImage(const Report& report, double dpi, RenderMode mode) {
  // At 300 dpi this is about 11.81 pixels per millimetre and 11811 dots per metre; the image
  // records that resolution, from which the renderer takes its scale.
  const double pxPerMm = dpi / 25.4;
  QImage image(qRound(kA4WidthMm * pxPerMm), qRound(kA4HeightMm * pxPerMm), QImage::Format_RGB32);
  const int dotsPerMeter = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  // The page starts white, as a sheet of paper does, before anything is drawn on it.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  RenderPage(report, painter, mode);
  return image;
}

PdfOutput::PdfOutput(const QString& path, const QString& title, int dpi)
    : m_path(path), m_writer(std::make_unique<QPdfWriter>(path)) {
  m_writer->setPageLayout(ZeroMarginA4());
  m_writer->setResolution(dpi);
  m_writer->setTitle(title);
  m_writer->setCreator(QStringLiteral("Nalogar"));
}

// A file left open is closed here, and its result is dropped; calling finish() yourself gives the
// error.
PdfOutput::~PdfOutput() {
  if (m_painter && m_painter->isActive()) finish();
}

// A failure sticks: after one, every later page fails at once with the same message.
PrintResult PdfOutput::addPage(const Report& report, RenderMode mode) {
  if (m_failed) return PrintError{CannotWrite(m_path)};
  // The first page begins the painter, which fails when the file cannot be opened. The renderer is
  // made once, so its fonts serve every later page.
  if (!m_painter) {
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get())) {
      m_failed = true;
      return PrintError{CannotWrite(m_path)};
    }
    m_renderer = std::make_unique<PageRenderer>(*m_painter);
  } else if (!m_writer->newPage()) {
    m_failed = true;
    return PrintError{CannotWrite(m_path)};
  }
  m_renderer->render(report, mode);
  ++m_pages;
  return std::nullopt;
}

PrintResult PdfOutput::finish() {
  // The renderer holds the painter, so it goes first; the painter must end before the writer that
  // it paints on is destroyed.
  m_renderer.reset();
  // Example: finish() with no page added has no active painter and zero pages, so it fails and
  // removes the file. A second finish() after a good one finds pages and reports success.
  const bool ended = m_painter && m_painter->isActive() ? m_painter->end() : m_pages > 0;
  m_painter.reset();
  m_writer.reset();
  if (m_failed || !ended) {
    // Removing the file means a failed or empty output leaves nothing behind.
    QFile::remove(m_path);
    return PrintError{CannotWrite(m_path)};
  }
  return std::nullopt;
}

PrintResult WritePdf(const Report& report, const QString& path, RenderMode mode) {
  PdfOutput out(path, report.title());
  // On a failed page the file is still closed and removed, but the page's error is what is
  // returned.
  if (PrintResult error = out.addPage(report, mode)) {
    out.finish();
    return error;
  }
  return out.finish();
}

PrintResult PrintToDefaultPrinter(const Report& report) {
  // Without a default printer nothing is tried; the message points the user to the preview.
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    return PrintError{
        QStringLiteral(u"Ni nameščenega privzetega tiskalnika, zato obrazca ni mogoče natisniti. "
                       u"Namestite tiskalnik ali v predogledu izberite drugega.")};
  }
  // High resolution lets the renderer scale from the printer's own resolution.
  QPrinter printer(info, QPrinter::HighResolution);
  ConfigurePrinter(printer, report.title());
  QPainter painter;
  // A printer that is listed but not reachable fails here.
  if (!painter.begin(&printer)) return PrintError{NotPrinted(info.printerName())};
  RenderPage(report, painter, RenderMode::Paper);
  if (!painter.end()) return PrintError{NotPrinted(info.printerName())};
  return std::nullopt;
}

PrintResult ShowPreview(Report& report, QWidget* parent) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  // The preview opens even with no default printer; the user may pick one in the dialog.
  QPrinter printer(QPrinter::HighResolution);
  if (!info.isNull()) printer.setPrinterName(info.printerName());
  ConfigurePrinter(printer, report.title());

  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Izpis"));
  dialog.setWindowState(Qt::WindowNoState);
  dialog.resize(600, 500);
  // At 600 pixels the toolbar's last button, print, would sit in the
  // overflow menu; it goes first so printing from the preview is one click.
  if (auto* toolbar = dialog.findChild<QToolBar*>(); toolbar && !toolbar->actions().isEmpty()) {
    const QList<QAction*> actions = toolbar->actions();
    QAction* print = actions.last();
    toolbar->removeAction(print);
    toolbar->insertAction(actions.first(), print);
    toolbar->insertSeparator(actions.first());
  }
  if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
    view->setZoomMode(QPrintPreviewWidget::FitInView);
  }
  // Stays empty unless a print started from the dialog fails; failures while drawing the preview
  // are not reported.
  PrintResult printError;
  QObject::connect(
      &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&report, &printError](QPrinter* p) {
        // The dialog draws its pages through a recording engine; a
        // print started from it draws straight onto the printer,
        // without the screen-only items.
        const bool onScreen = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Picture;
        QPainter painter;
        if (!painter.begin(p)) {
          // A preview page that cannot be drawn is skipped silently; only a real print reports.
          if (!onScreen) printError = PrintError{NotPrinted(p->printerName())};
          return;
        }
        RenderPage(report, painter, onScreen ? RenderMode::Screen : RenderMode::Paper);
        if (!painter.end() && !onScreen) printError = PrintError{NotPrinted(p->printerName())};
      });
  // The filter lives on the stack until exec() returns, so it outlives every Show the dialog gets.
  PreviewShowFilter filter(report);
  dialog.installEventFilter(&filter);
  // Blocks until the window closes; the dialog may ask for the page more than once, and each time
  // it is drawn whole.
  dialog.exec();
  return printError;
}

PrintSink& ActivePrintSink() {
  // The real sink is made on first use and kept for the program's life.
  static RealPrintSink real;
  if (g_sink) return *g_sink;
  return real;
}

void SetPrintSink(PrintSink* sink) { g_sink = sink; }

// The counter is raised before use, so the first file is "preview-1.pdf".
PrintResult PdfFilePrintSink::preview(Report& report) {
  // As in the real preview: the page is drawn, then the layout is told.
  PrintResult result =
      write(report, QStringLiteral("preview-%1.pdf").arg(++m_previews), RenderMode::Screen);
  // The layout is told even when writing failed.
  report.notifyPreviewShowing();
  return result;
}

PrintResult PdfFilePrintSink::print(Report& report) {
  return write(report, QStringLiteral("print-%1.pdf").arg(++m_prints), RenderMode::Paper);
}

PrintResult PdfFilePrintSink::write(Report& report, const QString& stem, RenderMode mode) {
  const QString path = QDir(m_folder).filePath(stem);
  if (PrintResult error = WritePdf(report, path, mode)) return error;
  // Only files that were written are listed.
  m_files << path;
  return std::nullopt;
}

}  // namespace nalogar::report
