#pragma once

#include <QGlyphRun>
#include <QPointF>
#include <QRawFont>
#include <QRectF>

#include <array>
#include <bitset>
#include <vector>

#include "platform/report/ReportRenderer.h"

class QFont;
class QPainter;
class QPaintDevice;

namespace nalogar::report {

// A face's plain letters as glyphs at one device's resolution: a text of
// them is placed letter by letter on its advances, which is what laying it
// out would give (the faces are set without kerning or shaping), without
// laying it out. Texts with other letters are left to QPainter.
class FontGlyphs {
 public:
  FontGlyphs(const QFont& font, const QPaintDevice* device, const TextWidths& widths);
  FontGlyphs(const FontGlyphs&) = delete;
  FontGlyphs& operator=(const FontGlyphs&) = delete;

  const QRawFont& rawFont() const { return m_raw; }
  // Whether every letter of the text is one of the face's own plain letters.
  bool places(const QString& text) const;
  // Appends the text's glyphs and their positions, its baseline starting at
  // `origin`.
  void place(const QString& text, QPointF origin, std::vector<quint32>& glyphs,
             std::vector<QPointF>& positions) const;
  // The box the outlines of the text's glyphs cover, placed so.
  QRectF ink(const QString& text, QPointF origin) const;

 private:
  // The box a letter's outline covers from its origin, read when first
  // asked for: reading an outline costs more than placing a page's texts.
  const QRectF& outline(QChar c) const;

  const TextWidths& m_widths;
  QRawFont m_raw;
  std::array<quint32, TextWidths::kPlainEnd> m_glyph{};  // 0: left to QPainter
  mutable std::array<QRectF, TextWidths::kPlainEnd> m_outline;
  mutable std::bitset<TextWidths::kPlainEnd> m_outlineRead;
};

// Glyphs of texts in one face, gathered while nothing else is drawn and
// drawn as one run: the PDF then has one text object where it had one per
// text, each with its own graphics state and font.
class GlyphBatch {
 public:
  explicit GlyphBatch(QPainter& painter) : m_painter(painter) {}
  // Adds the text; the batch is drawn first when it holds another face.
  void add(const FontGlyphs& font, const QString& text, QPointF origin);
  // Draws what was gathered, in the painter's pen.
  void flush();

 private:
  QPainter& m_painter;
  const FontGlyphs* m_font = nullptr;
  std::vector<quint32> m_glyphs;
  std::vector<QPointF> m_positions;
  QGlyphRun m_run;
};

}  // namespace nalogar::report
