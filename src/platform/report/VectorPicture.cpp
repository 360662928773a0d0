#include "platform/report/VectorPicture.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/report/ReportFonts.h"

namespace nalogar::report {

namespace {

// Texts are drawn in a font of this many pixels, scaled to their size: a
// font of a size below one unit would be rounded.
constexpr double kFontPx = 100.0;

Qt::Alignment TextAnchor(QStringView anchor) {
  if (anchor == u"middle") return Qt::AlignHCenter;
  if (anchor == u"end") return Qt::AlignRight;
  return Qt::AlignLeft;
}

bool Bold(QStringView weight) {
  bool number = false;
  const int value = weight.toInt(&number);
  return number ? value >= 600 : (weight == u"bold" || weight == u"bolder");
}

}  // namespace

VectorPicture::VectorPicture(const QString& file) {
  QFile source(file);
  if (!source.open(QIODevice::ReadOnly)) {
    m_shapes = std::make_unique<QSvgRenderer>();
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
      text.font = ResolveFont({a.value(QLatin1String("font-family")).toString(), 10.0,
                               Bold(a.value(QLatin1String("font-weight")))});
      text.font.setPixelSize(int(kFontPx));
      text.color = QColor(a.value(QLatin1String("fill")).toString());
      if (!text.color.isValid()) text.color = Qt::black;
      text.anchor = TextAnchor(a.value(QLatin1String("text-anchor")));
      text.text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
      if (!text.text.isEmpty() && text.size > 0.0) m_texts.push_back(std::move(text));
      continue;
    }
    writer.writeCurrentToken(reader);
  }
  m_shapes = std::make_unique<QSvgRenderer>(reader.hasError() ? QByteArray() : shapes);
  if (reader.hasError()) m_texts.clear();
}

VectorPicture::~VectorPicture() = default;

bool VectorPicture::isValid() const { return m_shapes->isValid(); }

void VectorPicture::render(QPainter& painter, const QRectF& box) const {
  if (!isValid()) return;
  m_shapes->render(&painter, box);
  const QRectF view = m_shapes->viewBoxF();
  if (m_texts.empty() || view.isEmpty()) return;
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / view.width(), box.height() / view.height());
  painter.translate(-view.topLeft());
  for (const Text& t : m_texts) {
    const double scale = t.size / kFontPx;
    double x = t.at.x();
    if (t.anchor != Qt::AlignLeft) {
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

}  // namespace nalogar::report
