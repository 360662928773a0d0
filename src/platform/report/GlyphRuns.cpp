#include "platform/report/GlyphRuns.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace nalogar::report {

FontGlyphs::FontGlyphs(const QFont& font, const QPaintDevice* device, const TextWidths& widths)
    : m_widths(widths), m_raw(QRawFont::fromFont(QFont(font, device))) {
  // The face QPainter would set the texts in, at the size it would: or
  // every text is left to QPainter.
  if (!m_raw.isValid() || std::abs(m_raw.ascent() - widths.metrics().ascent()) > 1e-6) return;
  for (char16_t c = u' '; c < TextWidths::kPlainEnd; ++c) {
    const QChar letter(c);
    if (!widths.additive(QString(letter))) continue;
    quint32 glyph = 0;
    int count = 1;
    // A letter the face lacks comes from another face in QPainter's hands.
    if (!m_raw.glyphIndexesForChars(&letter, 1, &glyph, &count) || count != 1 || glyph == 0)
      continue;
    m_glyph[c] = glyph;
  }
}

bool FontGlyphs::places(const QString& text) const {
  for (QChar c : text)
    if (c.unicode() >= TextWidths::kPlainEnd || m_glyph[c.unicode()] == 0) return false;
  return true;
}

void FontGlyphs::place(const QString& text, QPointF origin, std::vector<quint32>& glyphs,
                       std::vector<QPointF>& positions) const {
  // Advances are whole 64ths of a pixel, the unit QPainter places glyphs
  // in, so adding them up here lands each glyph where laying out would.
  double x = 0.0;
  for (QChar c : text) {
    glyphs.push_back(m_glyph[c.unicode()]);
    positions.emplace_back(origin.x() + x, origin.y());
    x += m_widths.advance(c);
  }
}

QRectF FontGlyphs::ink(const QString& text, QPointF origin) const {
  QRectF covered;
  double x = 0.0;
  for (QChar c : text) {
    if (const QRectF& box = outline(c); !box.isEmpty())
      covered |= box.translated(origin.x() + x, origin.y());
    x += m_widths.advance(c);
  }
  return covered;
}

const QRectF& FontGlyphs::outline(QChar c) const {
  // The outline itself: the boxes a face states for its glyphs may be loose.
  if (!m_outlineRead.test(c.unicode())) {
    m_outline[c.unicode()] = m_raw.pathForGlyph(m_glyph[c.unicode()]).boundingRect();
    m_outlineRead.set(c.unicode());
  }
  return m_outline[c.unicode()];
}

void GlyphBatch::add(const FontGlyphs& font, const QString& text, QPointF origin) {
  if (m_font != &font) flush();
  m_font = &font;
  font.place(text, origin, m_glyphs, m_positions);
}

void GlyphBatch::flush() {
  if (m_font && !m_glyphs.empty()) {
    m_run.setRawFont(m_font->rawFont());
    m_run.setRawData(m_glyphs.data(), m_positions.data(), int(m_glyphs.size()));
    m_painter.drawGlyphRun(QPointF(0, 0), m_run);
  }
  m_glyphs.clear();
  m_positions.clear();
  m_font = nullptr;
}

}  // namespace nalogar::report
