#include "sheets/iOcr2.h"

#include "sheets/OcrSlots.h"

namespace nalogar {

namespace {

using I = ocr::SlotItem;

constexpr double kTopMarginMm = 24.0;

// A box given from the sheet's top edge, on the band that starts at the
// top margin.
report::BoxMm At(double left, double top, double width, double height) {
  return {left, top - kTopMarginMm, width, height};
}

// Upper and lower slot; a mark is as wide as its "X".
const ocr::OcrSheetTable& Slots() {
  static const ocr::OcrSheetTable table{
      {
          {I::mImePlacnika, {At(2.9, 32.2, 50.3, 9.5), At(3.2, 180.4, 50.0, 9.5)}},
          {I::mNamen, {At(3.2, 44.6, 50.0, 9.0), At(3.2, 192.8, 50.0, 9.3)}},
          {I::lZnesek, {At(16.1, 58.1, 37.0, 3.7), At(15.3, 206.3, 37.8, 3.7)}},
          {I::mIBAN, {At(3.2, 67.7, 50.0, 10.1), At(3.2, 215.8, 50.0, 10.1)}},
          {I::lReferenca, {At(2.6, 83.3, 50.5, 4.2), At(3.2, 231.4, 50.5, 4.5)}},
          {I::mImePrejemnika, {At(3.2, 91.2, 50.0, 9.0), At(3.2, 239.4, 50.0, 9.3)}},
          {I::lPlIBAN, {At(62.2, 28.0, 70.9, 4.5), At(62.2, 176.1, 70.9, 4.5)}},
          {I::lPlPolog, {At(138.4, 28.2, 0.0, 4.5), At(138.4, 176.4, 0.0, 4.5)}},
          {I::lPlDvig, {At(154.8, 28.2, 0.0, 4.5), At(154.8, 176.4, 0.0, 4.5)}},
          {I::lPlRef1, {At(62.2, 36.4, 12.7, 4.5), At(62.2, 184.6, 12.7, 4.5)}},
          {I::lPlRef2, {At(78.6, 36.4, 82.3, 4.5), At(78.6, 184.6, 82.3, 4.5)}},
          {I::mPlIme, {At(62.2, 44.9, 98.7, 9.0), At(62.2, 193.1, 98.7, 9.0)}},
          {I::lPlKoda, {At(62.2, 57.6, 12.7, 4.5), At(62.2, 205.8, 12.7, 4.5)}},
          {I::lPlNamen, {At(80.7, 57.6, 111.9, 4.5), At(80.7, 205.8, 111.9, 4.5)}},
          {I::lPlNujno, {At(197.4, 57.9, 0.0, 4.5), At(197.4, 205.8, 0.0, 4.5)}},
          {I::lPrZnesek, {At(74.3, 66.1, 38.6, 4.5), At(74.3, 214.2, 38.6, 4.5)}},
          {I::lPrDatum, {At(118.5, 66.1, 29.1, 4.5), At(118.5, 214.2, 29.1, 4.5)}},
          {I::lPrBIC, {At(152.7, 66.1, 40.0, 4.5), At(152.7, 214.2, 40.0, 4.5)}},
          {I::lPrIBAN, {At(62.2, 74.5, 126.5, 4.5), At(62.2, 222.7, 126.5, 4.5)}},
          {I::lPrIzjava, {At(197.4, 74.8, 0.0, 4.5), At(197.4, 222.7, 0.0, 4.5)}},
          {I::lPrRef1, {At(62.2, 83.0, 12.7, 4.5), At(62.2, 231.4, 12.7, 4.5)}},
          {I::lPrRef2, {At(78.6, 83.0, 82.3, 4.5), At(78.6, 231.4, 82.3, 4.5)}},
          {I::mPrNaslov, {At(62.2, 91.5, 130.4, 9.0), At(62.2, 239.6, 130.4, 9.0)}},
      },
      {
          {"lOCR1",
           113.4 - kTopMarginMm,
           {{{65.6, 101.1}, {104.2, 131.5}, {134.4, 164.6}, {167.5, 189.7}, {192.6, 200.0}}}},
          {"lOCR2",
           261.9 - kTopMarginMm,
           {{{65.6, 101.1}, {104.2, 131.5}, {134.4, 164.6}, {167.5, 189.7}, {192.6, 200.0}}}},
      },
      {{"lWww1", At(39.2, 121.9, 16.7, 3.7)}, {"lWww2", At(36.8, 270.1, 16.7, 3.7)}},
      {QStringLiteral("Arial Narrow"), 6, false},
  };
  return table;
}

}  // namespace

const CheckedLayout& TAiOcr2() {
  static const CheckedLayout layout(
      ocr::OcrSheetLayout("DvojniUPNOCR", kTopMarginMm, 250.0, "iOcr2Form.svg", Slots()));
  return layout;
}

}  // namespace nalogar
