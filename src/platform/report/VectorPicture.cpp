/*
 * Loads an SVG file in two parts: its text elements, kept as positioned text records, and the rest
 * of the XML, written out again without them and handed to a Shapes backend. With the SVG module,
 * Shapes wraps the SVG renderer. Without it, Shapes reads only the view box and plays a QPicture
 * recorded beside the file by saveShapes in a build that has the module. render() draws the shapes
 * into the box, then maps the view box onto it and draws each text in a 100-pixel font scaled to
 * its size. A parse error drops both shapes and texts, so the picture is then invalid.
 */
#include "platform/report/VectorPicture.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>
#include <QRectF>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#if NALOGAR_SVG
#include <QSvgRenderer>
#endif

#include "platform/report/ReportFonts.h"

namespace nalogar::report {

#if NALOGAR_SVG
struct VectorPicture::Shapes {
  // The file name is not needed here; the renderer works from the bytes alone.
  Shapes(const QByteArray& svg, const QString&) : renderer(svg) {}
  bool isValid() const { return renderer.isValid(); }
  QRectF view() const { return renderer.viewBoxF(); }
  void render(QPainter& painter, const QRectF& box) { renderer.render(&painter, box); }
  QSvgRenderer renderer;
};
#else
struct VectorPicture::Shapes {
  Shapes(const QByteArray& svg, const QString& file) {
    QXmlStreamReader reader(svg);
    // Only the root svg element's viewBox is read. "0 0 210 297" or "0,0,210,297" gives four
    // numbers; any other form leaves the box empty, which makes the picture invalid.
    if (reader.readNextStartElement() && reader.name() == u"svg") {
      const QStringList box =
          reader.attributes()
              .value(QLatin1String("viewBox"))
              .toString()
              .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
      if (box.size() == 4)
        viewBox =
            QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    }
    // Empty bytes, from an unread file or a parse error, load no picture, so isValid() is false.
    if (!svg.isEmpty()) picture.load(ShapesFile(file));
  }
  // An empty view box would make the scaling in DrawShapesPicture divide by zero.
  bool isValid() const { return !picture.isNull() && !viewBox.isEmpty(); }
  QRectF view() const { return viewBox; }
  void render(QPainter& painter, const QRectF& box) {
    DrawShapesPicture(painter, picture, viewBox, box);
  }
  QPicture picture;
  QRectF viewBox;
};
#endif

namespace {

// Texts are drawn in a font of this many pixels, scaled to their size: a
// font of a size below one unit would be rounded.
constexpr double kFontPx = 100.0;

// Any other value, or none, anchors at the start, on the left.
Qt::Alignment TextAnchor(QStringView anchor) {
  if (anchor == u"middle") return Qt::AlignHCenter;
  if (anchor == u"end") return Qt::AlignRight;
  return Qt::AlignLeft;
}

// Example: "700" is bold and "500" is not; of words, only "bold" and "bolder" count, so "normal"
// or a missing weight is not bold.
bool Bold(QStringView weight) {
  bool number = false;
  const int value = weight.toInt(&number);
  return number ? value >= 600 : (weight == u"bold" || weight == u"bolder");
}

}  // namespace

VectorPicture::VectorPicture(const QString& file) {
  QFile source(file);
  // An unreadable file gives shapes made from nothing, an invalid picture with no texts.
  if (!source.open(QIODevice::ReadOnly)) {
    m_shapes = std::make_unique<Shapes>(QByteArray(), file);
    return;
  }
  // The picture without its texts goes to the SVG renderer; the texts are
  // kept aside.
  QByteArray shapes;
  QXmlStreamReader reader(&source);
  QXmlStreamWriter writer(&shapes);
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == u"text") {
      const QXmlStreamAttributes a = reader.attributes();
      Text text;
      text.at =
          QPointF(a.value(QLatin1String("x")).toDouble(), a.value(QLatin1String("y")).toDouble());
      text.size = a.value(QLatin1String("font-size")).toDouble();
      // The size passed here is replaced by the pixel size set on the next line; the text's own
      // size comes from font-size through the scale in render().
      text.font = ResolveFont({a.value(QLatin1String("font-family")).toString(), 10.0,
                               Bold(a.value(QLatin1String("font-weight")))});
      text.font.setPixelSize(int(kFontPx));
      // A fill that is missing or cannot be read is drawn black.
      text.color = QColor(a.value(QLatin1String("fill")).toString());
      if (!text.color.isValid()) text.color = Qt::black;
      text.anchor = TextAnchor(a.value(QLatin1String("text-anchor")));
      // Reading the element's text consumes it through its end tag, children included. The writer
      // never sees the text element, and the continue skips copying its token.
      text.text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
      // Empty texts, and texts of zero or negative size, are dropped.
      if (!text.text.isEmpty() && text.size > 0.0) m_texts.push_back(std::move(text));
      continue;
    }
    writer.writeCurrentToken(reader);
  }
  // On a parse error the shapes get no bytes, and the texts read so far are cleared below.
  m_shapes = std::make_unique<Shapes>(reader.hasError() ? QByteArray() : shapes, file);
  if (reader.hasError()) m_texts.clear();
}

VectorPicture::~VectorPicture() = default;

bool VectorPicture::isValid() const { return m_shapes->isValid(); }

void VectorPicture::render(QPainter& painter, const QRectF& box) const {
  // An invalid picture draws nothing at all, texts included.
  if (!isValid()) return;
  m_shapes->render(painter, box);
  const QRectF view = m_shapes->view();
  if (m_texts.empty() || view.isEmpty()) return;
  painter.save();
  painter.translate(box.topLeft());
  // Example: a view of 210 x 297 units drawn into a box of 2480 x 3508 pixels is scaled about
  // 11.81 both ways.
  painter.scale(box.width() / view.width(), box.height() / view.height());
  painter.translate(-view.topLeft());
  for (const Text& t : m_texts) {
    // Example: font-size 4 gives a scale of 0.04, so the 100-pixel font is drawn 4 units tall.
    const double scale = t.size / kFontPx;
    double x = t.at.x();
    if (t.anchor != Qt::AlignLeft) {
      // Measured in the 100-pixel font, then scaled into view units. A middle anchor moves the
      // text back by half its width, an end anchor by all of it.
      const double width = QFontMetricsF(t.font).horizontalAdvance(t.text) * scale;
      x -= t.anchor == Qt::AlignHCenter ? width / 2 : width;
    }
    painter.save();
    painter.translate(x, t.at.y());
    painter.scale(scale, scale);
    painter.setFont(t.font);
    painter.setPen(t.color);
    painter.drawText(QPointF(0, 0), t.text);
    painter.restore();
  }
  painter.restore();
}

void DrawShapesPicture(QPainter& painter, const QPicture& picture, const QRectF& view,
                       const QRectF& box) {
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / view.width(), box.height() / view.height());
  painter.translate(-view.topLeft());
  // Playing a picture scales it by the device's resolution over the one it
  // was recorded at, to keep its size in inches; here its units are the
  // view's own.
  const QPaintDevice* device = painter.device();
  // Example: a picture recorded at 96 dpi and played at 1200 is enlarged 12.5 times by the play;
  // scaling by 96/1200 first cancels that.
  painter.scale(qreal(picture.logicalDpiX()) / device->logicalDpiX(),
                qreal(picture.logicalDpiY()) / device->logicalDpiY());
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

QString VectorPicture::ShapesFile(const QString& file) { return file + QStringLiteral(".pic"); }

bool VectorPicture::saveShapes(const QString& pictureFile) const {
#if NALOGAR_SVG
  // Drawn into the view box itself, so the picture's units are the view's, as DrawShapesPicture
  // expects.
  if (!isValid()) return false;
  // Drawn in the picture's own units, as render() scales them.
  QPicture picture;
  QPainter painter(&picture);
  m_shapes->render(painter, m_shapes->view());
  painter.end();
  return picture.save(pictureFile);
#else
  Q_UNUSED(pictureFile);
  return false;
#endif
}

}  // namespace nalogar::report
