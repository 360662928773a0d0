#include "sheets/iOcr3.h"

#include "sheets/OcrSlots.h"

namespace nalogar {

namespace {

using namespace rows;
using F = Field;

// Upper, middle and lower slot, from the sheet's top edge; a mark is as
// wide as its "X". The slots lie about 99 mm apart but are no exact copies.
Table Ocr3() {
  return {
      .title = "TrojniUPNOCR",
      .topMarginMm = 0.0,
      .bandHeightMm = 297.1,
      .parts = 3,
      .picture = "iOcr3Form.svg",
      .rows = ocr::SlotRows(
          {
              // kind, field, names, left, top, width, height, font, alignment, flags
              Row(kImage, F::Background, "OCRImageBG", 0.0, 0.0, 210.1, 297.1, kNoFont, kLeft,
                  kSheetItem),
              Row(kMemo, F::PayerLine, "mImePlacnika", {4.2, 4.2, 4.8}, {7.9, 107.2, 206.1},
                  {52.7, 50.3, 49.7}, {9.0, 9.0, 9.3}, kCourier7),
              Row(kMemo, F::Namen, "mNamen", {4.2, 4.2, 4.8}, {20.4, 119.6, 218.8},
                  {52.7, 50.3, 49.7}, {9.0, 8.7, 8.7}, kCourier7),
              Row(kLabel, F::ZnesekPlain, "lZnesek", {17.2, 17.2, 16.9}, {32.8, 131.8, 231.8},
                  {39.4, 37.3, 37.6}, {4.5, 4.5, 3.7}, kCourier7, kRight),
              Row(kMemo, F::AccountAndBic, "mIBAN", {4.2, 4.2, 4.8}, {41.5, 141.0, 240.2},
                  {52.7, 50.3, 49.7}, 11.9, kCourier7),
              Row(kLabel, F::PrReference, "lReferenca", {3.7, 3.7, 4.2}, {58.5, 157.7, 256.1},
                  {53.2, 50.8, 50.3}, {5.0, 5.0, 4.2}, kCourier7),
              Row(kMemo, F::RecipientLine, "mImePrejemnika", {4.2, 4.2, 4.8}, {65.9, 164.8, 263.8},
                  {52.7, 50.3, 49.7}, {9.0, 9.0, 9.3}, kCourier7),
              Row(kLabel, F::PlIban, "lPlIBAN", {64.0, 64.6, 64.6}, {4.0, 102.9, 202.1}, 70.9, 4.5,
                  kCourier10),
              Row(kLabel, F::Polog, "lPlPolog", {140.0, 140.5, 140.2}, {4.0, 103.2, 202.9}, 0.0,
                  {4.5, 5.0, 4.5}, kCourier10, kLeft, kFitsText | kOff),
              Row(kLabel, F::Dvig, "lPlDvig", {156.4, 156.9, 156.6}, {4.0, 103.2, 202.9}, 0.0,
                  {4.5, 5.0, 4.5}, kCourier10, kLeft, kFitsText | kOff),
              Row(kLabel, F::PlRef1, "lPlRef1", {64.0, 64.6, 64.6}, {12.7, 111.4, 210.9}, 12.7, 4.5,
                  kCourier10),
              Row(kLabel, F::PlRef2, "lPlRef2", {80.4, 81.0, 81.0}, {12.7, 111.7, 210.9}, 82.3, 4.5,
                  kCourier10),
              Row(kMemo, F::PayerLine, "mPlIme", {64.0, 64.6, 64.6}, {20.4, 119.6, 218.8}, 98.7,
                  9.3, kCourier10),
              Row(kLabel, F::Koda, "lPlKoda", {64.0, 64.6, 64.6}, {32.8, 132.6, 231.0}, 12.7, 4.5,
                  kCourier10),
              Row(kLabel, F::Namen, "lPlNamen", {82.5, 83.1, 83.1}, {32.8, 131.8, 231.0}, 111.9,
                  4.5, kCourier10),
              Row(kLabel, F::Nujno, "lPlNujno", {199.0, 199.2, 199.2}, {32.8, 132.0, 231.2}, 0.0,
                  4.5, kCourier10, kLeft, kFitsText | kOff),
              Row(kLabel, F::ZnesekPlain, "lPrZnesek", {75.4, 77.8, 76.7}, {41.0, 140.2, 239.2},
                  {40.5, 38.6, 38.6}, 4.5, kCourier10, kRight),
              Row(kLabel, F::Datum, "lPrDatum", {120.4, 120.4, 120.9}, {41.0, 140.5, 239.2},
                  {29.4, 29.1, 29.1}, 4.5, kCourier10, kLeft, kOff),
              Row(kLabel, F::Bic, "lPrBIC", {154.3, 154.5, 153.7}, {41.0, 140.5, 239.2}, 40.0, 4.5,
                  kCourier10),
              Row(kLabel, F::PrIban, "lPrIBAN", {64.0, 64.6, 64.6}, {49.5, 148.4, 247.7}, 126.5,
                  4.5, kCourier10),
              Row(kLabel, F::Izjava, "lPrIzjava", {199.0, 199.2, 199.2}, {49.2, 148.4, 247.7}, 0.0,
                  4.5, kCourier10, kLeft, kFitsText | kOff),
              Row(kLabel, F::PrRef1, "lPrRef1", {64.0, 64.6, 64.6}, {57.7, 156.6, 255.9}, 12.7, 4.5,
                  kCourier10),
              Row(kLabel, F::PrRef2, "lPrRef2", {80.4, 81.0, 81.0}, {57.7, 156.6, 255.9}, 82.3, 4.5,
                  kCourier10),
              Row(kMemo, F::RecipientLine, "mPrNaslov", {64.0, 64.6, 64.6}, {65.6, 164.8, 263.8},
                  130.4, 9.3, kCourier10),
          },
          ocr::OcrLine({"lOCR1", "lOcr2", "lOcr3"}, {87.0, 186.3, 285.5},
                       {{{67.2, 103.5},
                         {105.6, 133.6},
                         {136.3, 167.0},
                         {169.3, 192.1},
                         {{195.0, 195.0, 195.3}, {202.4, 202.4, 202.7}}}}),
          Row(kLabel, F::Web, {"lWww1", "lWww2", "lWww3"}, 39.7, {96.3, 195.5, 294.7}, 17.5, 2.9,
              kArial5, kRight, kFitsText)),
  };
}

}  // namespace

const CheckedLayout& TAiOcr3() {
  static const CheckedLayout layout(Layout(Ocr3()));
  return layout;
}

}  // namespace nalogar
