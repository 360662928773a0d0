#include "sheets/iOcr1.h"

#include "sheets/OcrSlots.h"

namespace nalogar {

namespace {

using namespace rows;
using F = Field;

// Boxes from the top-left corner of the printed form; a mark is as wide as
// its "X".
Table Ocr1(double topMarginMm) {
  return {
      .title = "EnojniUPNOCR",
      .topMarginMm = topMarginMm,
      .bandHeightMm = 102.1,
      .picture = "iOcr1Form.svg",
      .rows = ocr::SlotRows(
          {
              // kind, field, name, left, top, width, height, font, alignment, flags
              Row(kImage, F::Background, "OCRImageBG", 0.0, 0.0, 210.1, 102.1, kNoFont, kLeft,
                  kSheetItem),
              Row(kMemo, F::PayerLine, "mImePlacnika", 4.0, 8.2, 49.2, 9.5, kCourier7),
              Row(kMemo, F::Namen, "mNamen", 4.0, 20.6, 49.2, 9.5, kCourier7),
              Row(kLabel, F::ZnesekPlain, "lZnesek", 15.9, 34.1, 37.3, 3.7, kCourier7, kRight),
              Row(kMemo, F::AccountAndBic, "mIBAN", 4.0, 42.3, 49.2, 11.9, kCourier7),
              Row(kLabel, F::PrReference, "lReferenca", 4.0, 59.0, 49.2, 4.5, kCourier7),
              Row(kMemo, F::RecipientLine, "mImePrejemnika", 4.0, 67.2, 49.2, 9.3, kCourier7),
              Row(kLabel, F::PlIban, "lPlIBAN", 62.7, 4.0, 70.9, 4.5, kCourier10),
              Row(kLabel, F::Polog, "lPlPolog", 138.6, 4.0, 0.0, 4.5, kCourier10, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::Dvig, "lPlDvig", 155.0, 4.0, 0.0, 4.5, kCourier10, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::PlRef1, "lPlRef1", 62.7, 12.4, 12.7, 4.5, kCourier10),
              Row(kLabel, F::PlRef2, "lPlRef2", 79.1, 12.4, 82.3, 4.5, kCourier10),
              Row(kMemo, F::PayerLine, "mPlIme", 62.7, 20.9, 98.7, 9.3, kCourier10),
              Row(kLabel, F::Koda, "lPlKoda", 62.7, 33.6, 12.7, 4.5, kCourier10),
              Row(kLabel, F::Namen, "lPlNamen", 81.2, 33.6, 111.9, 4.5, kCourier10),
              Row(kLabel, F::Nujno, "lPlNujno", 197.6, 33.6, 0.0, 4.5, kCourier10, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::ZnesekPlain, "lPrZnesek", 76.2, 42.1, 38.6, 4.5, kCourier10, kRight),
              Row(kLabel, F::Datum, "lPrDatum", 119.1, 42.1, 29.1, 4.5, kCourier10, kLeft, kOff),
              Row(kLabel, F::Bic, "lPrBIC", 153.2, 42.1, 40.0, 4.5, kCourier10),
              Row(kLabel, F::Izjava, "lPrIzjava", 197.6, 50.0, 0.0, 4.5, kCourier10, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::PrIban, "lPrIBAN", 62.7, 50.5, 126.5, 4.5, kCourier10),
              Row(kLabel, F::PrRef1, "lPrRef1", 62.7, 59.3, 12.7, 4.5, kCourier10),
              Row(kLabel, F::PrRef2, "lPrRef2", 79.1, 59.3, 82.3, 4.5, kCourier10),
              Row(kMemo, F::RecipientLine, "mPrNaslov", 62.7, 67.5, 130.4, 9.0, kCourier10),
          },
          ocr::OcrLine(
              "lOCR1", 89.4,
              {{{65.4, 101.6}, {104.2, 132.3}, {134.4, 165.1}, {167.5, 190.2}, {193.1, 200.6}}}),
          Row(kLabel, F::Web, "lWww", 38.9, 99.2, 17.5, 2.1, kArial5, kRight, kFitsText)),
  };
}

}  // namespace

const CheckedLayout& TAiOcr1(bool zgornji) {
  static const CheckedLayout top(Layout(Ocr1(0.0)));
  static const CheckedLayout bottom(Layout(Ocr1(195.0)));
  return zgornji ? top : bottom;
}

}  // namespace nalogar
