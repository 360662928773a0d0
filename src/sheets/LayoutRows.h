#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "sheets/SheetLayout.h"

// The one way the layout tables are written. A row is one item in every
// part of its sheet: its kind, field, names, box, font, alignment and flags,
// with one value where the parts agree and one per part (top first) where
// they differ. A table's rows become the layout's items part by part, each
// part's in the order of the rows: that is the drawing order, and page item i
// is item i of the layout.
namespace nalogar::rows {

// One value for every part of a sheet, or one value per part.
template <typename T>
class PerPart {
 public:
  PerPart(T all) : m_values{std::move(all)} {}
  PerPart(std::initializer_list<T> each) : m_values(each) {}
  explicit PerPart(std::vector<T> each) : m_values(std::move(each)) {}

  // How many values are given: 1 when every part has the same.
  std::size_t count() const { return m_values.size(); }
  // The value of part `part` (1 = top).
  const T& operator[](int part) const {
    return m_values.size() == 1 ? m_values.front() : m_values[std::size_t(part - 1)];
  }

 private:
  std::vector<T> m_values;
};

// An item's names in the parts of its sheet: written out per part
// ({"lWww1", "lWww2"}), or the first part's name alone, from which the other
// parts' follow by the one rule of the forms: the part's digit after the
// first letter ("mNamen", "m2Namen", "m3Namen").
class PartNames {
 public:
  PartNames(const char* first) : m_first(QString::fromLatin1(first)) {}
  PartNames(std::initializer_list<const char*> each);
  explicit PartNames(std::vector<QString> each) : m_each(std::move(each)) {}

  // How many names are written out: 0 when they follow the rule.
  std::size_t count() const { return m_each.size(); }
  QString operator[](int part) const;

 private:
  QString m_first;
  std::vector<QString> m_each;
};

// What else a row says of its item.
enum RowFlags : unsigned {
  kNoFlags = 0,
  kFitsText = 1u << 0,   // as wide as its text, placed by the edge of its alignment
  kOff = 1u << 1,        // prints nothing until its order asks for it
  kOnBlank = 1u << 2,    // printed also when its part has no order
  kOnPage = 1u << 3,     // placed from the sheet's top-left corner, not the band's
  kSheetItem = 1u << 4,  // the sheet's own (part 0), once, not one per part
};

inline constexpr report::ItemKind kLabel = report::ItemKind::Label;
inline constexpr report::ItemKind kMemo = report::ItemKind::Memo;  // breaks at blanks
inline constexpr report::ItemKind kImage = report::ItemKind::Image;
inline constexpr report::ItemKind kQr = report::ItemKind::Qr;
inline constexpr report::ItemKind kRichText = report::ItemKind::RichText;
inline constexpr report::HAlign kLeft = report::HAlign::Left;
inline constexpr report::HAlign kRight = report::HAlign::Right;

// The faces the forms print in: the order's texts in a bold fixed-pitch
// face (the receipt's smaller), the maker's web address in a small sans.
inline const report::FontSpec kCourier7{QStringLiteral("Courier New"), 7, true};
inline const report::FontSpec kCourier9{QStringLiteral("Courier New"), 9, true};
inline const report::FontSpec kCourier10{QStringLiteral("Courier New"), 10, true};
inline const report::FontSpec kArial5{QStringLiteral("Arial"), 5, false};
inline const report::FontSpec kNoFont{};  // a picture's

// One item in every part of its sheet; the box in millimetres from the
// band's top-left corner (the page's for kOnPage).
struct Row {
  Row(report::ItemKind kind, Field field, PartNames names, PerPart<double> left,
      PerPart<double> top, PerPart<double> width, PerPart<double> height,
      PerPart<report::FontSpec> font = kNoFont, report::HAlign align = kLeft,
      unsigned flags = kNoFlags)
      : kind(kind),
        field(field),
        names(std::move(names)),
        left(std::move(left)),
        top(std::move(top)),
        width(std::move(width)),
        height(std::move(height)),
        font(std::move(font)),
        align(align),
        flags(flags) {}

  report::ItemKind kind;
  Field field;
  PartNames names;
  PerPart<double> left, top, width, height;
  PerPart<report::FontSpec> font;
  report::HAlign align;
  unsigned flags;
};

// A printed sheet as its table: the page and band, the parts and the rows.
struct Table {
  const char* title = "";  // the print job's name
  double topMarginMm = 0.0;
  double bandHeightMm = report::kA4HeightMm;
  int parts = 1;
  // The blank form: a picture of src/sheets/ by its file's name, or a whole path.
  const char* picture = nullptr;
  std::vector<Row> rows = {};
  // The band's rows give their tops from the sheet's top edge, above the
  // top margin, instead of from the band's.
  bool topsFromSheetEdge = false;
  // The letter's area above the form, in layout pixels (SheetLayout).
  int letterAreaWidthPx = 0;
  int letterAreaHeightPx = 0;
};

// The layout of a table. A row that gives other than one value or one per
// part is a bug of the table (std::logic_error).
SheetLayout Layout(const Table& table);

// One item: a one-line text box of fixed size, left-aligned, opaque white.
inline ItemSpec Text(Field field, const QString& name, int part, report::BoxMm box,
                     const report::FontSpec& font) {
  ItemSpec row;
  row.field = field;
  row.name = name;
  row.part = part;
  row.box = box;
  row.font = font;
  return row;
}

}  // namespace nalogar::rows
