#include "platform/report/ReportRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include "platform/report/ReportFonts.h"
#include "platform/report/VectorPicture.h"

namespace nalogar::report {

namespace {

QString FontKey(const FontSpec& face) {
  return face.family + QLatin1Char('/') + QString::number(face.pointSize, 'g', 6) +
         (face.bold ? QLatin1String("/b") : QLatin1String("/n"));
}

// Greedy line breaking at blanks; a word wider than the line is broken
// between characters so nothing is lost off the right edge.
QStringList BreakAtBlanks(const QString& line, const QFontMetricsF& fm, double width) {
  QStringList out;
  QString current;
  for (const QString& word : line.split(QLatin1Char(' '))) {
    const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
    if (fm.horizontalAdvance(candidate) <= width || current.isEmpty()) {
      current = candidate;
    } else {
      out << current;
      current = word;
    }
    while (current.size() > 1 && fm.horizontalAdvance(current) > width) {
      qsizetype fit = current.size() - 1;
      while (fit > 1 && fm.horizontalAdvance(current.left(fit)) > width) --fit;
      out << current.left(fit);
      current = current.mid(fit);
    }
  }
  out << current;
  return out;
}

// The resolution texts are measured at when no device is at hand: that of
// the PDF output, fine enough that a tenth of a millimetre shows.
constexpr int kMeasureDpi = 1200;

const QFontMetricsF& MeasuringMetrics(const FontSpec& face) {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_Mono);
    image.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
    return image;
  }();
  static QHash<QString, std::shared_ptr<QFontMetricsF>> metrics;
  auto it = metrics.find(FontKey(face));
  if (it == metrics.end())
    it = metrics.insert(FontKey(face), std::make_shared<QFontMetricsF>(ResolveFont(face), &device));
  return **it;
}

}  // namespace

bool TextFitsBox(const QStringList& lines, const FontSpec& font, double widthMm, double heightMm,
                 bool breaksLines) {
  const QFontMetricsF& fm = MeasuringMetrics(font);
  const double pxPerMm = kMeasureDpi / 25.4;
  const double width = widthMm * pxPerMm;
  if (!breaksLines) {
    for (const QString& line : lines)
      if (fm.horizontalAdvance(line) > width + 0.01) return false;
    return true;
  }
  qsizetype count = 0;
  for (const QString& given : lines) count += BreakAtBlanks(given, fm, width).size();
  // The last line needs its letters' height, not a whole line's spacing.
  const double height = fm.ascent() + fm.descent() + double(count - 1) * fm.lineSpacing();
  return count == 0 || height <= heightMm * pxPerMm + 0.01;
}

PageRenderer::PageRenderer(QPainter& painter)
    : m_painter(painter),
      m_pxPerMmX(painter.device()->logicalDpiX() / 25.4),
      m_pxPerMmY(painter.device()->logicalDpiY() / 25.4) {}

PageRenderer::~PageRenderer() = default;

const PageRenderer::FontEntry& PageRenderer::font(const FontSpec& face) {
  const QString key = FontKey(face);
  auto it = m_fonts.find(key);
  if (it == m_fonts.end()) {
    const QFont f = ResolveFont(face);
    it = m_fonts.insert(
        key, std::make_shared<FontEntry>(FontEntry{f, QFontMetricsF(f, m_painter.device())}));
  }
  return **it;
}

QRectF PageRenderer::deviceBox(const Report& report, const ReportItem& item) {
  const QRectF mm = report.sheetBoxMm(item);
  QRectF box(mm.left() * m_pxPerMmX, mm.top() * m_pxPerMmY, mm.width() * m_pxPerMmX,
             mm.height() * m_pxPerMmY);
  if (item.autoSize && item.kind == ItemKind::Label) {
    const double width = font(item.font).metrics.horizontalAdvance(item.text);
    if (item.align == HAlign::Right) box.setLeft(box.right() - width);
    box.setWidth(width);
  }
  return box;
}

void PageRenderer::render(const Report& report, RenderMode mode) {
  for (const ReportItem& item : report.items()) {
    if (!item.enabled || (item.screenOnly && mode == RenderMode::Paper)) continue;
    const QRectF box = deviceBox(report, item);
    switch (item.kind) {
      case ItemKind::Label:
        drawLabel(item, box);
        break;
      case ItemKind::Memo:
        drawMemo(item, box);
        break;
      case ItemKind::Image:
        drawImage(item, box);
        break;
      case ItemKind::Qr:
        drawQr(item, box);
        break;
      case ItemKind::RichText:
        drawRichText(item, box);
        break;
      case ItemKind::Frame:
        drawFrame(box);
        break;
    }
  }
}

void PageRenderer::fillBackground(const ReportItem& item, const QRectF& box) {
  if (item.opaque) m_painter.fillRect(box, item.background);
}

void PageRenderer::drawLabel(const ReportItem& item, const QRectF& box) {
  fillBackground(item, box);
  if (item.text.isEmpty()) return;
  const FontEntry& f = font(item.font);
  const double width = f.metrics.horizontalAdvance(item.text);
  const double x = item.align == HAlign::Right ? box.right() - width : box.left();
  // A text wider than its box is cut at the box's edges, never spilling
  // into the neighbouring box of the form.
  const bool clip = width > box.width() + 0.01;
  if (clip) {
    m_painter.save();
    m_painter.setClipRect(
        QRectF(box.left(), box.top() - box.height(), box.width(), box.height() * 3));
  }
  m_painter.setFont(f.font);
  m_painter.setPen(Qt::black);
  m_painter.drawText(QPointF(x, box.top() + f.metrics.ascent()), item.text);
  if (clip) m_painter.restore();
}

void PageRenderer::drawMemo(const ReportItem& item, const QRectF& box) {
  fillBackground(item, box);
  const FontEntry& f = font(item.font);
  m_painter.save();
  m_painter.setClipRect(box);
  m_painter.setFont(f.font);
  m_painter.setPen(Qt::black);
  double y = box.top() + f.metrics.ascent();
  for (const QString& given : item.lines) {
    for (const QString& line : BreakAtBlanks(given, f.metrics, box.width())) {
      if (!line.isEmpty()) m_painter.drawText(QPointF(box.left(), y), line);
      y += f.metrics.lineSpacing();
    }
  }
  m_painter.restore();
}

void PageRenderer::drawImage(const ReportItem& item, const QRectF& box) {
  if (item.vectorImage && item.vectorImage->isValid()) {
    item.vectorImage->render(m_painter, box);
  } else if (!item.image.isNull()) {
    m_painter.drawImage(box, item.image);
  }
}

void PageRenderer::drawQr(const ReportItem& item, const QRectF& box) {
  m_painter.fillRect(box, Qt::white);
  const ModuleMatrix& m = item.modules;
  if (m.isEmpty()) return;
  // Runs of dark modules as rectangles in module units, a run that repeats
  // in the next row growing downwards: a PDF gets one short "re" per
  // rectangle under a single scale, and no seams show between rows.
  QList<QRectF> runs;
  runs.reserve(m.width * m.height / 3);
  QHash<int, qsizetype> open;  // start * width + length -> rectangle of the row above
  QHash<int, qsizetype> next;
  for (int row = 0; row < m.height; ++row) {
    next.clear();
    int col = 0;
    while (col < m.width) {
      if (!m.isDark(row, col)) {
        ++col;
        continue;
      }
      const int start = col;
      while (col < m.width && m.isDark(row, col)) ++col;
      const int key = start * m.width + (col - start);
      if (const auto above = open.constFind(key); above != open.cend()) {
        runs[*above].setHeight(runs[*above].height() + 1);
        next.insert(key, *above);
      } else {
        runs.append(QRectF(start, row, col - start, 1));
        next.insert(key, runs.size() - 1);
      }
    }
    open.swap(next);
  }
  m_painter.save();
  m_painter.setRenderHint(QPainter::Antialiasing, false);
  m_painter.translate(box.topLeft());
  m_painter.scale(box.width() / m.width, box.height() / m.height);
  m_painter.setPen(Qt::NoPen);
  m_painter.setBrush(Qt::black);
  m_painter.drawRects(runs.constData(), int(runs.size()));
  m_painter.restore();
}

void PageRenderer::drawRichText(const ReportItem& item, const QRectF& box) {
  fillBackground(item, box);
  if (!item.document) return;
  // The document is laid out in layout pixels (1/96 inch), the unit its
  // margins and box are given in, and scaled to the device.
  const double sx = m_pxPerMmX * kMmPerLayoutPixel;
  const double sy = m_pxPerMmY * kMmPerLayoutPixel;
  const QRectF local(0, 0, box.width() / sx, box.height() / sy);
  item.document->setTextWidth(local.width());
  m_painter.save();
  m_painter.setClipRect(box);
  m_painter.translate(box.topLeft());
  m_painter.scale(sx, sy);
  item.document->drawContents(&m_painter, local);
  m_painter.restore();
}

void PageRenderer::drawFrame(const QRectF& box) {
  // A tenth of a millimetre: thin enough to read a tenth off, and still
  // printed by every printer.
  constexpr double kLineMm = 0.1;
  m_painter.save();
  m_painter.setPen(QPen(Qt::black, kLineMm * m_pxPerMmX, Qt::SolidLine, Qt::FlatCap));
  m_painter.setBrush(Qt::NoBrush);
  if (box.width() <= 0.0 || box.height() <= 0.0)
    m_painter.drawLine(box.topLeft(), box.bottomRight());
  else
    m_painter.drawRect(box);
  m_painter.restore();
}

void RenderPage(const Report& report, QPainter& painter, RenderMode mode) {
  PageRenderer renderer(painter);
  renderer.render(report, mode);
}

}  // namespace nalogar::report
