#include "sheets/iOcr1.h"

#include "sheets/OcrSlots.h"

namespace nalogar {

namespace {

using I = ocr::SlotItem;

// Boxes from the top-left corner of the printed form; a mark is as wide as
// its "X".
const ocr::OcrSheetTable& Slots() {
  static const ocr::OcrSheetTable table{
      {
          {I::mImePlacnika, {{4.0, 8.2, 49.2, 9.5}}}, {I::mNamen, {{4.0, 20.6, 49.2, 9.5}}},
          {I::lZnesek, {{15.9, 34.1, 37.3, 3.7}}},    {I::mIBAN, {{4.0, 42.3, 49.2, 11.9}}},
          {I::lReferenca, {{4.0, 59.0, 49.2, 4.5}}},  {I::mImePrejemnika, {{4.0, 67.2, 49.2, 9.3}}},
          {I::lPlIBAN, {{62.7, 4.0, 70.9, 4.5}}},     {I::lPlPolog, {{138.6, 4.0, 0.0, 4.5}}},
          {I::lPlDvig, {{155.0, 4.0, 0.0, 4.5}}},     {I::lPlRef1, {{62.7, 12.4, 12.7, 4.5}}},
          {I::lPlRef2, {{79.1, 12.4, 82.3, 4.5}}},    {I::mPlIme, {{62.7, 20.9, 98.7, 9.3}}},
          {I::lPlKoda, {{62.7, 33.6, 12.7, 4.5}}},    {I::lPlNamen, {{81.2, 33.6, 111.9, 4.5}}},
          {I::lPlNujno, {{197.6, 33.6, 0.0, 4.5}}},   {I::lPrZnesek, {{76.2, 42.1, 38.6, 4.5}}},
          {I::lPrDatum, {{119.1, 42.1, 29.1, 4.5}}},  {I::lPrBIC, {{153.2, 42.1, 40.0, 4.5}}},
          {I::lPrIzjava, {{197.6, 50.0, 0.0, 4.5}}},  {I::lPrIBAN, {{62.7, 50.5, 126.5, 4.5}}},
          {I::lPrRef1, {{62.7, 59.3, 12.7, 4.5}}},    {I::lPrRef2, {{79.1, 59.3, 82.3, 4.5}}},
          {I::mPrNaslov, {{62.7, 67.5, 130.4, 9.0}}},
      },
      {{"lOCR1",
        89.4,
        {{{65.4, 101.6}, {104.2, 132.3}, {134.4, 165.1}, {167.5, 190.2}, {193.1, 200.6}}}}},
      {{"lWww", {38.9, 99.2, 17.5, 2.1}}},
      {QStringLiteral("Arial"), 5, false},
  };
  return table;
}

}  // namespace

const CheckedLayout& TAiOcr1(bool zgornji) {
  static const CheckedLayout top(
      ocr::OcrSheetLayout("EnojniUPNOCR", 0.0, 102.1, "iOcr1Form.svg", Slots()));
  static const CheckedLayout bottom(
      ocr::OcrSheetLayout("EnojniUPNOCR", 195.0, 102.1, "iOcr1Form.svg", Slots()));
  return zgornji ? top : bottom;
}

}  // namespace nalogar
