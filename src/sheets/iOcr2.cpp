#include "sheets/iOcr2.h"

#include "sheets/OcrSlots.h"

namespace nalogar {

namespace {

using namespace rows;
using F = Field;

const report::FontSpec kArialNarrow6{QStringLiteral("Arial Narrow"), 6, false};

// Upper and lower slot, from the sheet's top edge; the band starts at the
// top margin. A mark is as wide as its "X".
Table Ocr2() {
  return {
      .title = "DvojniUPNOCR",
      .topMarginMm = 24.0,
      .bandHeightMm = 250.0,
      .parts = 2,
      .picture = "iOcr2Form.svg",
      .rows = ocr::SlotRows(
          {
              // kind, field, names, left, top, width, height, font, alignment, flags
              Row(kImage, F::Background, "OCRImageBG", 0.0, 24.0, 210.1, 250.0, kNoFont, kLeft,
                  kSheetItem),
              Row(kMemo, F::PayerLine, "mImePlacnika", {2.9, 3.2}, {32.2, 180.4}, {50.3, 50.0}, 9.5,
                  kCourier7),
              Row(kMemo, F::Namen, "mNamen", 3.2, {44.6, 192.8}, 50.0, {9.0, 9.3}, kCourier7),
              Row(kLabel, F::ZnesekPlain, "lZnesek", {16.1, 15.3}, {58.1, 206.3}, {37.0, 37.8}, 3.7,
                  kCourier7, kRight),
              Row(kMemo, F::AccountAndBic, "mIBAN", 3.2, {67.7, 215.8}, 50.0, 10.1, kCourier7),
              Row(kLabel, F::PrReference, "lReferenca", {2.6, 3.2}, {83.3, 231.4}, 50.5, {4.2, 4.5},
                  kCourier7),
              Row(kMemo, F::RecipientLine, "mImePrejemnika", 3.2, {91.2, 239.4}, 50.0, {9.0, 9.3},
                  kCourier7),
              Row(kLabel, F::PlIban, "lPlIBAN", 62.2, {28.0, 176.1}, 70.9, 4.5, kCourier10),
              Row(kLabel, F::Polog, "lPlPolog", 138.4, {28.2, 176.4}, 0.0, 4.5, kCourier10, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::Dvig, "lPlDvig", 154.8, {28.2, 176.4}, 0.0, 4.5, kCourier10, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::PlRef1, "lPlRef1", 62.2, {36.4, 184.6}, 12.7, 4.5, kCourier10),
              Row(kLabel, F::PlRef2, "lPlRef2", 78.6, {36.4, 184.6}, 82.3, 4.5, kCourier10),
              Row(kMemo, F::PayerLine, "mPlIme", 62.2, {44.9, 193.1}, 98.7, 9.0, kCourier10),
              Row(kLabel, F::Koda, "lPlKoda", 62.2, {57.6, 205.8}, 12.7, 4.5, kCourier10),
              Row(kLabel, F::Namen, "lPlNamen", 80.7, {57.6, 205.8}, 111.9, 4.5, kCourier10),
              Row(kLabel, F::Nujno, "lPlNujno", 197.4, {57.9, 205.8}, 0.0, 4.5, kCourier10, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::ZnesekPlain, "lPrZnesek", 74.3, {66.1, 214.2}, 38.6, 4.5, kCourier10,
                  kRight),
              Row(kLabel, F::Datum, "lPrDatum", 118.5, {66.1, 214.2}, 29.1, 4.5, kCourier10, kLeft,
                  kOff),
              Row(kLabel, F::Bic, "lPrBIC", 152.7, {66.1, 214.2}, 40.0, 4.5, kCourier10),
              Row(kLabel, F::PrIban, "lPrIBAN", 62.2, {74.5, 222.7}, 126.5, 4.5, kCourier10),
              Row(kLabel, F::Izjava, "lPrIzjava", 197.4, {74.8, 222.7}, 0.0, 4.5, kCourier10, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::PrRef1, "lPrRef1", 62.2, {83.0, 231.4}, 12.7, 4.5, kCourier10),
              Row(kLabel, F::PrRef2, "lPrRef2", 78.6, {83.0, 231.4}, 82.3, 4.5, kCourier10),
              Row(kMemo, F::RecipientLine, "mPrNaslov", 62.2, {91.5, 239.6}, 130.4, 9.0,
                  kCourier10),
          },
          ocr::OcrLine(
              {"lOCR1", "lOCR2"}, {113.4, 261.9},
              {{{65.6, 101.1}, {104.2, 131.5}, {134.4, 164.6}, {167.5, 189.7}, {192.6, 200.0}}}),
          Row(kLabel, F::Web, {"lWww1", "lWww2"}, {39.2, 36.8}, {121.9, 270.1}, 16.7, 3.7,
              kArialNarrow6, kRight, kFitsText)),
      .topsFromSheetEdge = true,
  };
}

}  // namespace

const CheckedLayout& TAiOcr2() {
  static const CheckedLayout layout(Layout(Ocr2()));
  return layout;
}

}  // namespace nalogar
