#include "sheets/LayoutRows.h"

#include <QDir>

#include <stdexcept>

#include "sheets/SheetPictures.h"

namespace nalogar::rows {

PartNames::PartNames(std::initializer_list<const char*> each) {
  for (const char* name : each) m_each.push_back(QString::fromLatin1(name));
}

QString PartNames::operator[](int part) const {
  if (!m_each.empty()) return m_each[std::size_t(part - 1)];
  QString name = m_first;
  if (part > 1) name.insert(1, QString::number(part));
  return name;
}

namespace {

template <typename T>
bool FitsParts(const PerPart<T>& values, int parts) {
  return values.count() == 1 || values.count() == std::size_t(parts);
}

void CheckRow(const Row& row, int parts) {
  const bool once = row.flags & kSheetItem;
  const bool named =
      row.names.count() == 0 || row.names.count() == (once ? 1u : std::size_t(parts));
  if (!named || !FitsParts(row.left, parts) || !FitsParts(row.top, parts) ||
      !FitsParts(row.width, parts) || !FitsParts(row.height, parts) || !FitsParts(row.font, parts))
    throw std::logic_error("a layout row gives values for other than each part of its sheet");
}

ItemSpec Item(const Row& row, int part, double bandTopMm) {
  const bool onPage = row.flags & kOnPage;
  const double top = onPage ? row.top[part] : row.top[part] - bandTopMm;
  ItemSpec item = Text(row.field, row.names[part], row.flags & kSheetItem ? 0 : part,
                       {row.left[part], top, row.width[part], row.height[part]}, row.font[part]);
  item.kind = row.kind;
  item.align = row.align;
  item.sizedToText = row.flags & kFitsText;
  item.anchor = onPage ? report::Anchor::Page : report::Anchor::Band;
  item.initiallyOn = !(row.flags & kOff);
  item.staysOnBlankPart = row.flags & kOnBlank;
  return item;
}

}  // namespace

SheetLayout Layout(const Table& table) {
  SheetLayout layout;
  layout.title = QString::fromLatin1(table.title);
  layout.topMarginMm = table.topMarginMm;
  layout.bandHeightMm = table.bandHeightMm;
  layout.parts = table.parts;
  // A picture of the program's own forms by its file's name; a form kept
  // elsewhere (a test's) by its whole path.
  if (table.picture)
    layout.background = QDir::isAbsolutePath(QString::fromUtf8(table.picture))
                            ? QString::fromUtf8(table.picture)
                            : SheetPicture(table.picture);
  layout.letterAreaWidthPx = table.letterAreaWidthPx;
  layout.letterAreaHeightPx = table.letterAreaHeightPx;
  const double bandTopMm = table.topsFromSheetEdge ? table.topMarginMm : 0.0;
  for (const Row& row : table.rows) CheckRow(row, table.parts);
  for (int part = 1; part <= table.parts; ++part)
    for (const Row& row : table.rows)
      if (!(row.flags & kSheetItem) || part == 1)
        layout.items.push_back(Item(row, part, bandTopMm));
  return layout;
}

}  // namespace nalogar::rows
