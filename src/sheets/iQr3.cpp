#include "sheets/iQr3.h"

#include <array>

#include "sheets/LayoutRows.h"
#include "sheets/SheetPictures.h"

namespace nalogar {

namespace {

using F = Field;

// One value for each part (top, middle, bottom), or one for all three.
struct PerPart {
  PerPart(double all) : v{all, all, all} {}
  PerPart(double top, double middle, double bottom) : v{top, middle, bottom} {}
  std::array<double, 3> v;
};

enum class Shape { Text, Memo, Mark, Web, Symbol };

// One element in all three parts: its names, box in mm from the sheet's
// top-left corner, and font size in points.
struct Trio {
  Shape shape;
  Field field;
  std::array<const char*, 3> names;
  PerPart left, top, width, height;
  PerPart size = 0.0;
};

// One element in all three parts (texts are Courier New bold).
Trio T(Shape shape, Field field, std::array<const char*, 3> names, PerPart left, PerPart top,
       PerPart width, PerPart height, PerPart size = 0.0) {
  return {shape, field, names, left, top, width, height, size};
}

const Shape kText = Shape::Text;

const Trio kTrios[] = {
    // The receipt.
    T(kText, F::PlNaziv, {"lTPlNaslov1", "l2TPlNaslov1", "l3TPlNaslov1"}, 4.8, {8.2, 107.4, 206.4},
      49.2, 3.4, 7),
    T(kText, F::PlNaslov, {"lTPlNaslov2", "l2TPlNaslov2", "l3TPlNaslov2"}, 4.8,
      {11.9, 111.1, 210.1}, 49.2, 3.4, 7),
    T(kText, F::PlKraj, {"lTPlNaslov3", "l2TPlNaslov3", "l3TPlNaslov3"}, 4.8, {15.6, 114.8, 213.8},
      49.2, 3.4, 7),
    T(Shape::Memo, F::Namen, {"mNamen", "m2Namen", "m3Namen"}, 4.8, {24.3, 123.3, 222.8}, 49.2,
      {6.9, 7.1, 6.9}, 7),
    T(kText, F::Znesek, {"lZnesek", "l2Znesek", "l3Znesek"}, 17.2, {36.5, 135.5, 234.4}, 36.8, 3.4,
      7),
    T(kText, F::PrIban, {"lTIBAN", "l2TIBAN", "l3TIBAN"}, 4.8, {45.5, 144.5, 243.7}, 49.2, 3.4, 7),
    T(kText, F::PrReference, {"lTRef", "l2TRef", "l3TRef"}, 4.8, {52.1, 151.1, 250.3}, 49.2, 3.4,
      7),
    T(kText, F::PrNaziv, {"lTPrNaslov1", "l2TPrNaslov1", "l3TPrNaslov1"}, 4.8, {61.4, 160.6, 259.6},
      49.2, 3.4, 7),
    T(kText, F::PrNaslov, {"lTPrNaslov2", "l2TPrNaslov2", "l3TPrNaslov2"}, 4.8,
      {65.1, 164.3, 263.3}, 49.2, 3.4, 7),
    T(kText, F::PrKraj, {"lTPrNaslov3", "l2TPrNaslov3", "l3TPrNaslov3"}, 4.8, {68.8, 168.0, 267.0},
      49.2, 3.4, 7),
    T(Shape::Web, F::Web, {"lWww1", "lWww2", "lWww3"}, 4.8, {93.1, 191.6, 290.0}, 17.5,
      {2.9, 2.1, 2.9}, 5),
    // The order proper.
    T(kText, F::PlIban, {"lPlIBAN", "l2PlIBAN", "l3PlIBAN"}, 106.9, {7.1, 106.4, 205.1},
      {69.1, 69.1, 70.6}, 4.5, 10),
    T(Shape::Mark, F::Polog, {"lPlPolog", "l2PlPolog", "l3PlPolog"}, 185.5, {7.1, 106.4, 205.3},
      2.4, 4.5, 10),
    T(Shape::Mark, F::Dvig, {"lPlDvig", "l2PlDvig", "l3PlDvig"}, 196.9, {7.1, 106.4, 205.3}, 2.4,
      4.5, 10),
    T(kText, F::PlRef1, {"lPlRef1", "l2PlRef1", "l3PlRef1"}, 106.9, {15.3, 114.3, 213.0}, 12.7, 4.5,
      10),
    T(kText, F::PlRef2, {"lPlRef2", "l2PlRef2", "l3PlRef2"}, 123.8, {15.3, 114.3, 213.0}, 81.2, 4.5,
      10),
    T(kText, F::PlNaziv, {"lPlNaslov1", "l2PlNaslov1", "l3PlNaslov1"}, 106.9, {23.8, 122.8, 221.5},
      98.2, 4.5, 10),
    T(kText, F::PlNaslov, {"lPlNaslov2", "l2PlNaslov2", "l3PlNaslov2"}, 106.9, {28.6, 127.5, 226.2},
      98.2, 4.5, 10),
    T(kText, F::PlKraj, {"lPlNaslov3", "l2PlNaslov3", "l3PlNaslov3"}, 106.9, {33.3, 132.3, 231.0},
      98.2, 4.5, 10),
    T(Shape::Symbol, F::Symbol, {"imgQR1", "imgQR2", "imgQR3"}, 66.1, {10.1, 109.0, 207.7}, 32.5,
      32.5),
    T(kText, F::Znesek, {"lPrZnesek", "l2PrZnesek", "l3PrZnesek"}, 114.6, {41.8, 140.8, 239.7},
      38.6, 4.5, 10),
    T(Shape::Mark, F::Nujno, {"lPlNujno", "l2PlNujno", "l3PlNujno"}, {196.9, 197.1, 196.9},
      {41.8, 140.8, 239.7}, {2.4, 2.1, 2.4}, 4.5, {10, 9, 10}),
    T(kText, F::Koda, {"lPlKoda", "l2PlKoda", "l3PlKoda"}, 63.8, {50.3, 149.2, 248.2},
      {13.5, 12.7, 13.2}, 4.5, 10),
    T(kText, F::Namen, {"lPlNamen", "l2PlNamen", "l3PlNamen"}, {81.0, 81.0, 81.2},
      {50.3, 149.2, 248.2}, 90.2, 4.5, 10),
    T(kText, F::Rok, {"lRokPlacila", "l2RokPlacila", "l3RokPlacila"}, 176.5, {50.3, 149.2, 248.2},
      28.0, 4.5, 10),
    T(kText, F::PrIban, {"lPrIBAN", "l2PrIBAN", "l3PrIBAN"}, 63.8, {59.5, 158.2, 257.2}, 124.6, 4.5,
      10),
    T(kText, F::PrRef1, {"lPrRef1", "l2PrRef1", "l3PrRef1"}, 63.8, {67.5, 166.2, 265.1},
      {12.7, 12.7, 11.6}, 4.5, 10),
    T(kText, F::PrRef2, {"lPrRef2", "l2PrRef2", "l3PrRef2"}, 81.0, {67.5, 166.2, 265.4}, 81.0, 4.5,
      10),
    T(kText, F::PrNaziv, {"lPrNaslov1", "l2PrNaslov1", "l3PrNaslov1"}, 63.8, {75.4, 174.6, 273.3},
      98.2, 4.5, 10),
    T(kText, F::PrNaslov, {"lPrNaslov2", "l2PrNaslov2", "l3PrNaslov2"}, 63.8, {80.2, 179.1, 278.1},
      98.2, 4.5, 10),
    T(kText, F::PrKraj, {"lPrNaslov3", "l2PrNaslov3", "l3PrNaslov3"}, 63.8, {84.9, 183.6, 282.8},
      98.2, 4.5, 10),
};

ItemSpec Row(const Trio& trio, int index) {
  const int part = index + 1;
  const std::size_t i = std::size_t(index);
  const report::BoxMm box{trio.left.v[i], trio.top.v[i], trio.width.v[i], trio.height.v[i]};
  const report::FontSpec courier{QStringLiteral("Courier New"), trio.size.v[i], true};
  switch (trio.shape) {
    case Shape::Text:
      return rows::Text(trio.field, trio.names[i], part, box, courier);
    case Shape::Memo:
      return rows::Memo(trio.field, trio.names[i], part, box, courier);
    case Shape::Mark:
      return rows::Mark(trio.field, trio.names[i], part, box, courier);
    case Shape::Web: {
      ItemSpec row =
          rows::Web(trio.names[i], part, box, {QStringLiteral("Arial"), trio.size.v[i], false});
      row.staysOnBlankPart = true;  // the pre-printed sheet's own line, orders or not
      return row;
    }
    case Shape::Symbol:
      break;
  }
  return rows::Symbol(trio.names[i], part, box);
}

SheetLayout Table() {
  SheetLayout t;
  t.title = QStringLiteral("TrojniUPN");
  t.topMarginMm = 0.0;
  t.bandHeightMm = 297.1;
  t.parts = 3;
  t.background = SheetPicture("iQr3Form.svg");
  t.items.push_back(rows::Background({0.0, 1.3, 210.1, 297.1}));
  for (int part = 0; part < 3; ++part)
    for (const Trio& trio : kTrios) t.items.push_back(Row(trio, part));
  return t;
}

}  // namespace

const CheckedLayout& TAiQr3() {
  static const CheckedLayout layout(Table());
  return layout;
}

}  // namespace nalogar
