#pragma once

#include <array>
#include <vector>

#include "sheets/SheetLayout.h"

// What the OCR layouts share: the items of one printed form (a slot), the
// faces they print in, and the five boxes of the OCR line. Each layout gives
// only the boxes of its slots.
namespace nalogar::ocr {

// The items of a slot, by the name they have in the first slot.
enum class SlotItem {
  mImePlacnika,
  mNamen,
  lZnesek,
  mIBAN,
  lReferenca,
  mImePrejemnika,
  lPlIBAN,
  lPlPolog,
  lPlDvig,
  lPlRef1,
  lPlRef2,
  mPlIme,
  lPlKoda,
  lPlNamen,
  lPlNujno,
  lPrZnesek,
  lPrDatum,
  lPrBIC,
  lPrIBAN,
  lPrIzjava,
  lPrRef1,
  lPrRef2,
  mPrNaslov,
};

// One item in every slot of a layout: its box in the first, second and
// third slot, in millimetres from the band's top-left corner. A mark's
// width does not count: it is as wide as its "X".
struct SlotRow {
  SlotItem item;
  std::vector<report::BoxMm> boxes;
};

// The OCR line of one slot: where its five boxes stand, each by its left and
// right edge, and the stem of their names ("lOCR1": "lOCR1ref",
// "lOCR1racun", "lOCR1znesek", "lOCR1banka", and "lOCR1" for the closing
// "56m", whose box is as wide as its text and keeps its right edge).
struct OcrLineBoxes {
  const char* stem;
  double top;
  std::array<std::array<double, 2>, 5> edges;
};

// The maker's web address at the foot of a slot, right-aligned and as wide
// as its text.
struct WebBox {
  const char* name;
  report::BoxMm box;
};

// The slots of an OCR sheet, from the top.
struct OcrSheetTable {
  std::vector<SlotRow> rows;
  std::vector<OcrLineBoxes> lines;  // one per slot
  std::vector<WebBox> webs;         // one per slot
  report::FontSpec webFont;
};

// The layout rows of every slot, slot by slot: slot n's items carry the
// digit n after their first letter from the second slot on ("l2Znesek").
// A row with a box count other than the slots' is a bug of the table
// (std::logic_error).
std::vector<ItemSpec> OcrItems(const OcrSheetTable& table);

// An OCR sheet: an A4 page with the given top margin, one band of the given
// height with the blank form's picture (a file of SheetPictures.qrc) over
// all of it, and the slots.
SheetLayout OcrSheetLayout(const char* title, double topMarginMm, double bandHeightMm,
                           const char* picture, const OcrSheetTable& table);

}  // namespace nalogar::ocr
