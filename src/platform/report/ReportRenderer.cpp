#include "platform/report/ReportRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextDocument>
#include <QtEndian>

#include <algorithm>
#include <vector>

#include "platform/report/GlyphRuns.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/VectorPicture.h"

namespace nalogar::report {

namespace {

// Greedy line breaking at blanks; a word wider than the line is broken
// between characters so nothing is lost off the right edge.
QStringList BreakAtBlanks(const QString& line, const TextWidths& widths, double width) {
  // A line that fits stays whole: every part of it the breaking would try
  // fits too. (Blanks in front are dropped by the breaking, so such a line
  // goes its way.)
  if (!line.startsWith(QLatin1Char(' ')) &&
      (widths.surelyWithin(line, width) || widths.width(line) <= width))
    return {line};
  QStringList out;
  QString current;
  for (const QString& word : line.split(QLatin1Char(' '))) {
    const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
    if (widths.width(candidate) <= width || current.isEmpty()) {
      current = candidate;
    } else {
      out << current;
      current = word;
    }
    while (current.size() > 1 && widths.width(current) > width) {
      qsizetype fit = current.size() - 1;
      while (fit > 1 && widths.width(current.left(fit)) > width) --fit;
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

const TextWidths& MeasuringWidths(const FontSpec& face) {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_Mono);
    image.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
    return image;
  }();
  // The last font asked for first: a form asks for a few, one after another.
  static std::vector<std::pair<FontSpec, std::unique_ptr<TextWidths>>> known;
  auto it = std::find_if(known.begin(), known.end(),
                         [&face](const auto& entry) { return entry.first == face; });
  if (it == known.end()) {
    known.emplace_back(face,
                       std::make_unique<TextWidths>(QFontMetricsF(ResolveFont(face), &device)));
    it = known.end() - 1;
  }
  return *it->second;
}

}  // namespace

TextWidths::TextWidths(const QFontMetricsF& metrics) : m_metrics(metrics) {
  QString letters;
  double sum = 0.0;
  for (char16_t c = u' '; c < kPlainEnd; ++c) {
    // Control characters and the soft hyphen, which laying out leaves
    // without width where it does not end a line, are not plain letters.
    if ((c >= 0x7f && c < 0xa0) || c == 0xad || !metrics.inFont(QChar(c))) continue;
    m_plain.set(c);
    letters += QChar(c);
    m_advance[c] = metrics.horizontalAdvance(QChar(c));
    sum += m_advance[c];
    m_widest = std::max(m_widest, m_advance[c]);
  }
  // Shaped together, with pairs that kern in fonts that kern, the letters
  // must take exactly their advances. (Advances are whole 64ths of a
  // pixel, so their sums are exact in any order.)
  const QString pairs = QStringLiteral("AVAWAYTAToTaLTLVWaYaFAPAfifl");
  for (QChar c : pairs) sum += m_advance[c.unicode()];
  m_additive = !letters.isEmpty() && metrics.horizontalAdvance(letters + pairs) == sum;
}

bool TextWidths::plain(const QString& text) const {
  for (QChar c : text)
    if (c.unicode() >= kPlainEnd || !m_plain.test(c.unicode())) return false;
  return true;
}

double TextWidths::width(const QString& text) const {
  if (!additive(text)) return m_metrics.horizontalAdvance(text);
  double sum = 0.0;
  for (QChar c : text) sum += m_advance[c.unicode()];
  return sum;
}

bool TextWidths::surelyWithin(const QString& text, double width) const {
  return double(text.size()) * m_widest <= width && plain(text);
}

bool TextFitsBox(const QStringList& lines, const FontSpec& font, double widthMm, double heightMm,
                 bool breaksLines) {
  const TextWidths& widths = MeasuringWidths(font);
  const QFontMetricsF& fm = widths.metrics();
  const double pxPerMm = kMeasureDpi / 25.4;
  const double width = widthMm * pxPerMm;
  if (!breaksLines) {
    for (const QString& line : lines)
      if (!widths.surelyWithin(line, width) && widths.width(line) > width + 0.01) return false;
    return true;
  }
  qsizetype count = 0;
  for (const QString& given : lines) count += BreakAtBlanks(given, widths, width).size();
  // The last line needs its letters' height, not a whole line's spacing.
  const double height = fm.ascent() + fm.descent() + double(count - 1) * fm.lineSpacing();
  return count == 0 || height <= heightMm * pxPerMm + 0.01;
}

PageRenderer::PageRenderer(QPainter& painter)
    : m_painter(painter),
      m_pxPerMmX(painter.device()->logicalDpiX() / 25.4),
      m_pxPerMmY(painter.device()->logicalDpiY() / 25.4),
      m_batch(std::make_unique<GlyphBatch>(painter)) {}

PageRenderer::~PageRenderer() = default;

// A face at one resolution, as the renderer sets texts in it.
struct DeviceFont {
  FontSpec face;
  int dpiX;
  int dpiY;
  QFont font;
  TextWidths widths;
  std::unique_ptr<FontGlyphs> glyphs;
};

namespace {

// Faces are resolved, and their letters' advances and glyphs read, once
// for the thread that draws (the window thread): that costs more than
// drawing a sheet's texts, and every run of sheets asks for the same few.
const DeviceFont& KnownFont(const FontSpec& face, const QPaintDevice* device) {
  // Never destroyed: fonts outlive the application object otherwise.
  thread_local auto& known = *new std::vector<std::unique_ptr<DeviceFont>>;
  const int dpiX = device->logicalDpiX();
  const int dpiY = device->logicalDpiY();
  for (const auto& f : known)
    if (f->face == face && f->dpiX == dpiX && f->dpiY == dpiY) return *f;
  const QFont font = ResolveFont(face);
  auto made = std::make_unique<DeviceFont>(
      DeviceFont{face, dpiX, dpiY, font, TextWidths(QFontMetricsF(font, device)), nullptr});
  made->glyphs = std::make_unique<FontGlyphs>(font, device, made->widths);
  known.push_back(std::move(made));
  return *known.back();
}

}  // namespace

const DeviceFont& PageRenderer::font(const FontSpec& face) {
  // A page asks for a few fonts, item after item: a short list serves.
  auto it = std::find_if(m_fonts.begin(), m_fonts.end(),
                         [&face](const auto& entry) { return entry.first == face; });
  if (it == m_fonts.end()) {
    m_fonts.emplace_back(face, &KnownFont(face, m_painter.device()));
    it = m_fonts.end() - 1;
  }
  return *it->second;
}

QRectF PageRenderer::deviceBox(const Report& report, const ReportItem& item) {
  const QRectF mm = report.sheetBoxMm(item);
  QRectF box(mm.left() * m_pxPerMmX, mm.top() * m_pxPerMmY, mm.width() * m_pxPerMmX,
             mm.height() * m_pxPerMmY);
  if (item.autoSize && item.kind == ItemKind::Label) {
    const double width = font(item.font).widths.width(item.text);
    if (item.align == HAlign::Right) box.setLeft(box.right() - width);
    box.setWidth(width);
  }
  return box;
}

QRectF PageRenderer::inkBox(const Report& report, const ReportItem& item) {
  QRectF box = deviceBox(report, item);
  if (item.kind == ItemKind::Label && !item.text.isEmpty()) {
    const QFontMetricsF& metrics = font(item.font).widths.metrics();
    box.setBottom(std::max(box.bottom(), box.top() + metrics.height()));
  }
  // Half a millimetre: more than a letter of the forms' sizes reaches out.
  constexpr double kOverhangMm = 0.5;
  return box.adjusted(-kOverhangMm * m_pxPerMmX, -kOverhangMm * m_pxPerMmY,
                      kOverhangMm * m_pxPerMmX, kOverhangMm * m_pxPerMmY);
}

void PageRenderer::render(const Report& report, RenderMode mode) {
  m_blankPage = mode == RenderMode::Paper;
  m_inked.clear();
  m_painter.setPen(Qt::black);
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
  flushText();
}

void PageRenderer::flushText() { m_batch->flush(); }

void PageRenderer::inked(const QRectF& box) {
  if (m_blankPage) m_inked.push_back(box);
}

void PageRenderer::fillWhite(const QRectF& box) {
  if (m_blankPage && std::none_of(m_inked.begin(), m_inked.end(),
                                  [&box](const QRectF& drawn) { return drawn.intersects(box); }))
    return;
  flushText();
  m_painter.fillRect(box, Qt::white);
}

void PageRenderer::fillBackground(const ReportItem& item, const QRectF& box) {
  if (!item.opaque) return;
  if (item.background == QColor(Qt::white)) return fillWhite(box);
  flushText();
  m_painter.fillRect(box, item.background);
  inked(box);
}

void PageRenderer::drawText(const DeviceFont& f, const QStringList& lines, QPointF origin,
                            const QRectF* clip) {
  // A preview records what is drawn to play it back on the screen, where
  // glyphs would play back as outlines: it gets the texts themselves.
  const bool recorded = m_painter.paintEngine()->type() == QPaintEngine::Picture;
  const bool asGlyphs =
      !recorded && std::all_of(lines.begin(), lines.end(),
                               [&f](const QString& line) { return f.glyphs->places(line); });
  if (!asGlyphs) return drawLaidOut(f, lines, origin, clip);
  const double spacing = f.widths.metrics().lineSpacing();
  QRectF ink;
  QPointF at = origin;
  for (const QString& line : lines) {
    ink |= f.glyphs->ink(line, at);
    at.ry() += spacing;
  }
  // Cutting what stands within the cut anyway changes nothing.
  const bool cut = clip && !ink.isEmpty() && !clip->contains(ink);
  if (cut) {
    flushText();
    m_painter.save();
    m_painter.setClipRect(*clip);
  }
  at = origin;
  for (const QString& line : lines) {
    if (!line.isEmpty()) m_batch->add(*f.glyphs, line, at);
    at.ry() += spacing;
  }
  if (cut) {
    flushText();
    m_painter.restore();
  }
  if (!ink.isEmpty()) inked(cut ? ink & *clip : ink);
}

void PageRenderer::drawLaidOut(const DeviceFont& f, const QStringList& lines, QPointF origin,
                               const QRectF* clip) {
  flushText();
  m_painter.save();
  if (clip) m_painter.setClipRect(*clip);
  m_painter.setFont(f.font);
  const double spacing = f.widths.metrics().lineSpacing();
  double wide = 0.0;
  for (const QString& line : lines) {
    wide = std::max(wide, f.widths.width(line));
    if (!line.isEmpty()) m_painter.drawText(origin, line);
    origin.ry() += spacing;
  }
  m_painter.restore();
  // Where QPainter put the letters is not known here: anything they reach.
  const double em = f.widths.metrics().height();
  const double tall = spacing * double(lines.size());
  const QRectF reach(origin.x() - em, origin.y() - tall - em, wide + 2 * em, tall + 2 * em);
  inked(clip ? reach & *clip : reach);
}

void PageRenderer::drawLabel(const ReportItem& item, const QRectF& box) {
  fillBackground(item, box);
  if (item.text.isEmpty()) return;
  const DeviceFont& f = font(item.font);
  // A box sized to its text holds it exactly; a text surely narrower than
  // its box needs no measuring when it starts at the box's left edge.
  const bool right = item.align == HAlign::Right && !item.autoSize;
  const bool measure = right || (!item.autoSize && !f.widths.surelyWithin(item.text, box.width()));
  const double width = measure ? f.widths.width(item.text) : 0.0;
  const QPointF origin(right ? box.right() - width : box.left(),
                       box.top() + f.widths.metrics().ascent());
  // A text wider than its box is cut at the box's edges, never spilling
  // into the neighbouring box of the form.
  const QRectF cut(box.left(), box.top() - box.height(), box.width(), box.height() * 3);
  drawText(f, {item.text}, origin, measure && width > box.width() + 0.01 ? &cut : nullptr);
}

void PageRenderer::drawMemo(const ReportItem& item, const QRectF& box) {
  fillBackground(item, box);
  const DeviceFont& f = font(item.font);
  QStringList lines;
  for (const QString& given : item.lines) lines << BreakAtBlanks(given, f.widths, box.width());
  drawText(f, lines, QPointF(box.left(), box.top() + f.widths.metrics().ascent()), &box);
}

void PageRenderer::drawImage(const ReportItem& item, const QRectF& box) {
  flushText();
  if (item.vectorImage && item.vectorImage->isValid()) {
    item.vectorImage->render(m_painter, box);
  } else if (!item.image.isNull()) {
    m_painter.drawImage(box, item.image);
  }
  inked(box);
}

namespace {

// Eight modules (one byte each, dark where not 0) as the bits of one byte
// of the picture, the first module in the highest bit: 1 where dark.
std::uint8_t DarkBits(const std::uint8_t* modules) {
  // The first module in the lowest byte, whatever the processor's order.
  std::uint64_t x = qFromLittleEndian<quint64>(modules);
  // Any set bit of a module's byte into that byte's lowest bit.
  x |= x >> 4;
  x |= x >> 2;
  x |= x >> 1;
  x &= 0x0101010101010101u;
  // Module i (bit 8i) to bit 63 - i: the products of other pairs of bits
  // all land below bit 56.
  return std::uint8_t((x * 0x8040201008040201u) >> 56);
}

}  // namespace

QImage SymbolPicture(int width, int height, const std::uint8_t* dark) {
  QImage picture(width, height, QImage::Format_Mono);
  if (picture.isNull()) return picture;
  // Index 0 black and 1 white: the PDF writer then keeps the bits as they
  // are, as a grey image of one bit per pixel.
  picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int row = 0; row < height; ++row) {
    uchar* line = picture.scanLine(row);
    const std::uint8_t* modules = dark + std::size_t(row) * std::size_t(width);
    int col = 0;
    for (; col + 8 <= width; col += 8) line[col >> 3] = uchar(~DarkBits(modules + col));
    if (col < width) {
      uchar bits = 0xff;  // white
      for (int bit = 0; col + bit < width; ++bit)
        if (modules[col + bit]) bits &= uchar(~(0x80 >> bit));
      line[col >> 3] = bits;
    }
  }
  return picture;
}

void PageRenderer::drawQr(const ReportItem& item, const QRectF& box) {
  if (item.modules.isEmpty()) return fillWhite(box);
  flushText();
  inked(box);
  const bool smooth = m_painter.testRenderHint(QPainter::SmoothPixmapTransform);
  m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  m_painter.drawImage(box, item.modules.picture);
  m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void PageRenderer::drawRichText(const ReportItem& item, const QRectF& box) {
  fillBackground(item, box);
  if (!item.document) return;
  flushText();
  inked(box);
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
  flushText();
  const double half = kLineMm * m_pxPerMmX / 2;
  inked(box.normalized().adjusted(-half, -half, half, half));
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
