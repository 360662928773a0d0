// Every layout of the program is built, and a table with a name used twice
// is refused in every build type.
#include <gtest/gtest.h>

#include <QSet>

#include "sheets/LayoutRows.h"
#include "sheets/SheetForms.h"

namespace nalogar {
namespace {

TEST(SheetLayouts, EveryFormsLayoutBuildsWithUniqueNamesOnTheSheet) {
  ASSERT_FALSE(SheetForms().empty());
  for (const SheetForm* form : SheetForms()) {
    SCOPED_TRACE(form->name.toStdString());
    const CheckedLayout& layout = form->layout();
    const report::Report& page = layout.prototype();
    ASSERT_EQ(page.items().size(), layout.table().items.size());
    QSet<QString> names;
    for (const report::ReportItem& item : page.items()) {
      SCOPED_TRACE(item.name.toStdString());
      EXPECT_FALSE(names.contains(item.name));
      names.insert(item.name);
      EXPECT_GE(item.part, 0);
      EXPECT_LE(item.part, layout.table().parts);
      // Every printed box lies on the sheet, give or take the millimetre a
      // box at the sheet's very edge is tabled past it (the blank form's
      // picture, on the screen only, may reach further).
      if (item.screenOnly) continue;
      const QRectF box = page.sheetBoxMm(item);
      EXPECT_GE(box.left(), 0.0);
      EXPECT_GE(box.top(), 0.0);
      EXPECT_LE(box.right(), report::kA4WidthMm + 1.0);
      EXPECT_LE(box.bottom(), report::kA4HeightMm + 1.0);
    }
  }
}

TEST(SheetLayouts, ANameUsedTwiceIsRefused) {
  SheetLayout table;
  table.title = QStringLiteral("Preizkus");
  const report::FontSpec font{QStringLiteral("Courier New"), 10, true};
  table.items = {rows::Text(Field::PlNaziv, "lPlNaslov1", 1, {10, 10, 50, 4.5}, font),
                 rows::Text(Field::PrNaziv, "lPlNaslov1", 1, {10, 20, 50, 4.5}, font)};
  EXPECT_THROW(CheckedLayout{table}, std::logic_error);
  table.items.back().name = QStringLiteral("lPrNaslov1");
  EXPECT_NO_THROW(CheckedLayout{table});
}

}  // namespace
}  // namespace nalogar
