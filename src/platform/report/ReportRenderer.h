#pragma once

#include <QFont>
#include <QFontMetricsF>

#include <array>
#include <bitset>
#include <memory>
#include <utility>
#include <vector>

#include "platform/report/ReportModel.h"

class QPainter;
class QPaintDevice;

namespace nalogar::report {

class GlyphBatch;
struct DeviceFont;

// What a page is drawn for. Paper: the printer, or a file to be printed onto
// pre-printed paper; screen-only items (the blank form) are left out.
// Screen: the preview, which shows them, the print moved as on paper.
// Document: a complete order in a file, the blank form behind and nothing
// moved by the printer's offsets (the page's maker decides what moves).
enum class RenderMode { Screen, Paper, Document };

// Whether a text set in `font` stands whole in a box of the given size, as
// the renderer draws it: on one line (a label), or broken at blanks onto
// lines under one another (a memo, each of `lines` starting a new line).
bool TextFitsBox(const QStringList& lines, const FontSpec& font, double widthMm, double heightMm,
                 bool breaksLines);

// The widths of texts in one font as the renderer draws them, with as
// little shaping as can be, since shaping a text is what measuring costs.
// The fonts are set without kerning, ligatures or other shaping, so in a
// font whose plain letters (space to "ž") keep their own advances side by
// side, as every face of the forms does, a plain text's width is the sum of
// its letters' advances, each read once; in any font a plain text surely
// stands in a box that many of its widest advance fit in.
class TextWidths {
 public:
  static constexpr char16_t kPlainEnd = 0x180;

  explicit TextWidths(const QFontMetricsF& metrics);
  const QFontMetricsF& metrics() const { return m_metrics; }
  // The width of the text, as QFontMetricsF::horizontalAdvance gives it.
  double width(const QString& text) const;
  // True when the text surely stands within `width`; false when it may not
  // (then measure it).
  bool surelyWithin(const QString& text, double width) const;
  // Whether the text's width is the sum of its letters' advances.
  bool additive(const QString& text) const { return m_additive && plain(text); }
  // The advance of a plain letter the font has.
  double advance(QChar c) const { return m_advance[c.unicode()]; }

 private:
  bool plain(const QString& text) const;

  QFontMetricsF m_metrics;
  std::bitset<kPlainEnd> m_plain;             // a letter the font has
  std::array<double, kPlainEnd> m_advance{};  // the advance of each of them
  double m_widest = 0.0;                      // the widest of them
  bool m_additive = false;                    // side by side they keep them
};

// Paints pages onto one painter. The painter's origin is the sheet's top-left
// corner and its device's resolution gives the scale, so the same code serves
// the printer (full-page mode), the preview, PDF files and images. Fonts and
// their metrics are kept from page to page.
class PageRenderer {
 public:
  explicit PageRenderer(QPainter& painter);
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  void render(const Report& report, RenderMode mode);

  // The box an item takes on the sheet in device pixels, with a text-sized
  // width resolved (what render() paints over).
  QRectF deviceBox(const Report& report, const ReportItem& item);
  // Where an item may leave ink or its background on the sheet, in device
  // pixels: its box, and for a label the line its text stands on, which may
  // reach below a low box; with room for a glyph's overhang all round.
  QRectF inkBox(const Report& report, const ReportItem& item);

 private:
  const DeviceFont& font(const FontSpec& face);
  void drawLabel(const ReportItem& item, const QRectF& box);
  void drawMemo(const ReportItem& item, const QRectF& box);
  void drawImage(const ReportItem& item, const QRectF& box);
  void drawQr(const ReportItem& item, const QRectF& box);
  void drawRichText(const ReportItem& item, const QRectF& box);
  void drawFrame(const QRectF& box);
  void fillBackground(const ReportItem& item, const QRectF& box);
  void fillWhite(const QRectF& box);
  // Draws what is gathered as glyphs, before anything else is drawn.
  void flushText();
  // Marks a part of the page as drawn on.
  void inked(const QRectF& box);
  // Lines of text one under the other, the first's baseline starting at
  // `origin`, cut at `clip` where they reach past it.
  void drawText(const DeviceFont& f, const QStringList& lines, QPointF origin, const QRectF* clip);
  void drawLaidOut(const DeviceFont& f, const QStringList& lines, QPointF origin,
                   const QRectF* clip);

  QPainter& m_painter;
  double m_pxPerMmX;
  double m_pxPerMmY;
  std::vector<std::pair<FontSpec, const DeviceFont*>> m_fonts;
  std::unique_ptr<GlyphBatch> m_batch;
  // On paper the page starts blank, so white laid where nothing was drawn
  // yet leaves it as it was: the boxes drawn on so far (Paper mode only).
  bool m_blankPage = false;
  std::vector<QRectF> m_inked;
};

// The picture a symbol is drawn as: one pixel per module, black on white,
// one bit deep. A PDF or a printer gets it as one small lossless image,
// which is never smoothed when scaled, so every module's edge lies exactly
// where the box divides into modules.
// It is made from `width` x `height` modules, row after row, dark where not 0.
QImage SymbolPicture(int width, int height, const std::uint8_t* dark);

// One page, for callers that paint a single sheet.
void RenderPage(const Report& report, QPainter& painter, RenderMode mode);

}  // namespace nalogar::report
