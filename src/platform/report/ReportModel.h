#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QTextDocument;

namespace nalogar::report {

class VectorPicture;

// Offsets and margins of the settings store are counted in layout pixels of
// 1/96 inch; the layouts keep their geometry in millimetres as doubles so that
// moves never round.
inline constexpr double kMmPerLayoutPixel = 25.4 / 96.0;
inline constexpr double kA4WidthMm = 210.0;
inline constexpr double kA4HeightMm = 297.0;

// A frame draws its box's outline as a thin line; a box without width or
// height is a single line (the test sheet's outlines, scales and crosses).
enum class ItemKind { Label, Memo, Image, Qr, RichText, Frame };
// Items stand on the layout's band or on the page, from the sheet's corner.
enum class Anchor { Band, Page };
enum class HAlign { Left, Right };
// A title band starts at the top margin; a summary band ends at the bottom edge.
enum class BandKind { Title, Summary };

struct FontSpec {
  QString family;
  double pointSize = 10.0;
  bool bold = false;

  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct BoxMm {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// A 2D symbol as the one picture every output draws of it: one pixel per
// module, black on white, one bit deep (SymbolPicture makes it). The picture
// is shared, not copied, from the symbol's making to the page.
struct ModuleMatrix {
  QImage picture;

  int width() const { return picture.width(); }
  int height() const { return picture.height(); }
  bool isEmpty() const { return picture.isNull(); }
  bool isDark(int row, int column) const { return picture.pixelIndex(column, row) == 0; }
};

struct ReportItem {
  QString name;
  ItemKind kind = ItemKind::Label;
  Anchor anchor = Anchor::Band;
  BoxMm box;
  FontSpec font;
  HAlign align = HAlign::Left;
  // The box takes the width of its text; a right-aligned one keeps its right edge.
  bool autoSize = false;
  bool opaque = true;
  QColor background = Qt::white;
  bool enabled = true;
  // The form on the sheet the item belongs to (1 = top); 0 for the page's own.
  int part = 0;
  // Drawn on the screen preview only, never on paper (the blank-form picture).
  bool screenOnly = false;

  QString text;       // label
  QStringList lines;  // memo: one given line under the other, each broken at blanks
  QImage image;       // image: a raster picture stretched to the box...
  std::shared_ptr<VectorPicture> vectorImage;  // ...or a vector one
  ModuleMatrix modules;                        // QR symbol
  std::shared_ptr<QTextDocument> document;     // rich text

  // Geometry in layout pixels (1/96 inch).
  double leftPx() const { return box.left / kMmPerLayoutPixel; }
  double topPx() const { return box.top / kMmPerLayoutPixel; }
  double widthPx() const { return box.width / kMmPerLayoutPixel; }
  double heightPx() const { return box.height / kMmPerLayoutPixel; }
  void setLeftPx(double px) { box.left = px * kMmPerLayoutPixel; }
  void setTopPx(double px) { box.top = px * kMmPerLayoutPixel; }
  void setWidthPx(double px) { box.width = px * kMmPerLayoutPixel; }
  void setHeightPx(double px) { box.height = px * kMmPerLayoutPixel; }
  void moveByPx(double dx, double dy) {
    box.left += dx * kMmPerLayoutPixel;
    box.top += dy * kMmPerLayoutPixel;
  }
  bool isText() const { return kind == ItemKind::Label || kind == ItemKind::Memo; }
};

// One printed sheet: an A4 portrait page, one band, and items on the band or
// on the page. A layout fills and moves its items, then hands the page to a
// target (preview, printer, PDF, image).
class Report {
 public:
  explicit Report(QString title) : m_title(std::move(title)) {}

  const QString& title() const { return m_title; }
  double topMarginMm() const { return m_topMarginMm; }
  void setTopMarginMm(double mm) { m_topMarginMm = mm; }
  void setBand(BandKind kind, double heightMm) {
    m_bandKind = kind;
    m_bandHeightMm = heightMm;
  }
  BandKind bandKind() const { return m_bandKind; }
  // Where the band's top-left corner lies on the sheet, in mm.
  double bandTopMm() const;

  // Adds an item; a second item of the same name is refused (std::logic_error).
  ReportItem& add(ReportItem item);
  ReportItem* find(const QString& name);
  const ReportItem* find(const QString& name) const;
  // The named item; a layout asking for an item it never added is a bug.
  ReportItem& item(const QString& name);
  const ReportItem& item(const QString& name) const;

  std::deque<ReportItem>& items() { return m_items; }
  const std::deque<ReportItem>& items() const { return m_items; }

  // The item's box on the sheet, in mm from the sheet's top-left corner.
  QRectF sheetBoxMm(const ReportItem& item) const;

 private:
  QString m_title;
  double m_topMarginMm = 0.0;
  BandKind m_bandKind = BandKind::Title;
  double m_bandHeightMm = kA4HeightMm;
  std::deque<ReportItem> m_items;
};

}  // namespace nalogar::report
