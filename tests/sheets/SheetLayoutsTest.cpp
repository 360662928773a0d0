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

// A table's row is one item in each part, part by part (the drawing order),
// named by the rule or as written out; the sheet's own item comes once.
TEST(SheetLayouts, ARowBecomesAnItemInEachPartInTheOrderOfTheParts) {
  using namespace rows;
  const report::FontSpec font{QStringLiteral("Courier New"), 10, true};
  const Table table{
      .title = "Preizkus",
      .topMarginMm = 24.0,
      .parts = 2,
      .rows = {Row(kImage, Field::Background, "OCRImageBG", 0.0, 24.0, 210.1, 250.0, kNoFont, kLeft,
                   kSheetItem),
               Row(kLabel, Field::Namen, "lPlNamen", 80.7, {57.6, 205.8}, 111.9, 4.5, font),
               Row(kLabel, Field::Web, {"lWww1", "lWww2"}, {39.2, 36.8}, 121.9, 16.7, 3.7, font,
                   kRight, kFitsText | kOnBlank)},
      .topsFromSheetEdge = true,
  };
  const SheetLayout layout = Layout(table);
  QStringList items;
  for (const ItemSpec& item : layout.items)
    items << QStringLiteral("%1 %2 %3,%4")
                 .arg(item.name)
                 .arg(item.part)
                 .arg(item.box.left)
                 .arg(item.box.top);
  EXPECT_EQ(items, QStringList({u"OCRImageBG 0 0,0"_qs, u"lPlNamen 1 80.7,33.6"_qs,
                                u"lWww1 1 39.2,97.9"_qs, u"l2PlNamen 2 80.7,181.8"_qs,
                                u"lWww2 2 36.8,97.9"_qs}));
  EXPECT_TRUE(layout.items[2].sizedToText && layout.items[2].staysOnBlankPart);
  EXPECT_EQ(layout.items[2].align, report::HAlign::Right);
}

TEST(SheetLayouts, ARowGivingValuesForOtherThanEachPartIsRefused) {
  using namespace rows;
  Table table{.title = "Preizkus", .parts = 3};
  table.rows = {Row(kLabel, Field::Namen, "lPlNamen", 80.7, {57.6, 205.8}, 111.9, 4.5, kCourier10)};
  EXPECT_THROW(Layout(table), std::logic_error);
  table.rows = {Row(kLabel, Field::Web, {"lWww1", "lWww2"}, 39.2, 121.9, 16.7, 3.7, kArial5)};
  EXPECT_THROW(Layout(table), std::logic_error);
  table.parts = 2;
  EXPECT_NO_THROW(Layout(table));
}

}  // namespace
}  // namespace nalogar
