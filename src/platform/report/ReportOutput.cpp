#include "platform/report/ReportOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

namespace nalogar::report {

QString CannotWriteText(const QString& path) {
  return QStringLiteral(
             u"Datoteke »%1« ni mogoče zapisati. Preverite, ali mapa obstaja in je vanjo "
             u"dovoljeno pisati ter ali je na disku dovolj prostora.")
      .arg(QDir::toNativeSeparators(path));
}

QPageLayout ZeroMarginA4() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

QImage RenderToImage(const Report& report, double dpi, RenderMode mode) {
  return RenderAreaToImage(report, QRectF(0, 0, kA4WidthMm, kA4HeightMm), dpi, mode);
}

QImage RenderAreaToImage(const Report& report, const QRectF& areaMm, double dpi, RenderMode mode) {
  const double pxPerMm = dpi / 25.4;
  QImage image(qRound(areaMm.width() * pxPerMm), qRound(areaMm.height() * pxPerMm),
               QImage::Format_RGB32);
  if (image.isNull()) return image;
  const int dotsPerMeter = qRound(dpi / 0.0254);
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.translate(-areaMm.left() * pxPerMm, -areaMm.top() * pxPerMm);
  RenderPage(report, painter, mode);
  // Ink beyond the sheet's edges never reaches paper.
  const QRectF sheet(0, 0, kA4WidthMm * pxPerMm, kA4HeightMm * pxPerMm);
  const QRectF area(areaMm.left() * pxPerMm, areaMm.top() * pxPerMm, areaMm.width() * pxPerMm,
                    areaMm.height() * pxPerMm);
  if (!sheet.contains(area)) {
    QPainterPath beyond;
    beyond.addRect(area);
    QPainterPath within;
    within.addRect(sheet);
    painter.setClipping(false);
    painter.fillPath(beyond.subtracted(within), Qt::white);
  }
  return image;
}

OutputResult DrawRun(PageRun& run, QPainter& painter, QPagedPaintDevice& device, RenderMode mode,
                     const PageProgress& progress) {
  OutputResult result;
  // Fonts and their metrics are kept from page to page.
  PageRenderer renderer(painter);
  const int count = run.pageCount();
  for (int index = 0; index < count; ++index) {
    QString error;
    const Report* page = run.page(index, mode, error);
    if (!page) {
      result.error = PrintError{error};
      return result;
    }
    if (index > 0 && !device.newPage()) {
      result.error = PrintError{QString()};
      return result;
    }
    renderer.render(*page, mode);
    ++result.pagesOut;
    if (progress && index + 1 < count && !progress(index + 1, count)) {
      result.stopped = true;
      return result;
    }
  }
  if (progress) progress(count, count);
  return result;
}

bool SameFile(const QString& a, const QString& b) {
  const QFileInfo first(a);
  const QFileInfo second(b);
  if (first.exists() && second.exists())
    return first.canonicalFilePath() == second.canonicalFilePath();
  return first.absoluteFilePath() == second.absoluteFilePath();
}

std::optional<QString> OutputFileProblem(const QString& path) {
  // Through a link to its target: what would be replaced.
  const QFileInfo target(path);
  if (!target.exists() || target.isFile()) return std::nullopt;
  return QStringLiteral(
             u"»%1« ni navadna datoteka (je mapa, naprava ali cev), zato vanjo ni bilo zapisano "
             u"nič in ostaja, kakršna je.")
      .arg(QDir::toNativeSeparators(path));
}

OutputResult WritePdf(PageRun& run, const QString& path, RenderMode mode,
                      const PageProgress& progress) {
  OutputResult result;
  if (run.pageCount() == 0) {
    result.error = PrintError{QStringLiteral(u"Ni ničesar za izpis.")};
    return result;
  }
  if (std::optional<QString> problem = OutputFileProblem(path)) {
    result.error = PrintError{*problem};
    return result;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.error = PrintError{CannotWriteText(path)};
    return result;
  }
  {
    QPdfWriter writer(&file);
    writer.setPageLayout(ZeroMarginA4());
    writer.setResolution(1200);
    writer.setTitle(run.jobName());
    writer.setCreator(QStringLiteral("Nalogar"));
    QPainter painter;
    if (!painter.begin(&writer)) {
      file.cancelWriting();
      result.error = PrintError{CannotWriteText(path)};
      return result;
    }
    result = DrawRun(run, painter, writer, mode, progress);
    painter.end();
  }
  if (!result.ok() || result.stopped) {
    file.cancelWriting();
    if (result.error && result.error->text.isEmpty()) result.error->text = CannotWriteText(path);
    return result;
  }
  // A write that failed on the way (a full disk) shows here.
  if (!file.commit()) result.error = PrintError{CannotWriteText(path)};
  return result;
}

OutputResult WritePdf(const Report& report, const QString& path, RenderMode mode) {
  FixedPageRun run(report);
  return WritePdf(run, path, mode);
}

}  // namespace nalogar::report
