#include "sheets/iQr1.h"

#include "sheets/LayoutRows.h"

namespace nalogar {

namespace {

using namespace rows;
using F = Field;

const report::FontSpec kLetter{QStringLiteral("Courier New"), 12, false};
const report::FontSpec kEnvelope{QStringLiteral("Segoe UI Semibold"), 10, true};

Table Qr1() {
  return {
      .title = "EnojniUPN",
      .topMarginMm = 198.0,
      .bandHeightMm = 101.1,
      .picture = "iQr1Form.svg",
      .rows =
          {
              // kind, field, name, left, top, width, height, font, alignment, flags
              Row(kImage, F::Background, "QRImageBG", 0.0, 0.0, 210.1, 99.5, kNoFont, kLeft,
                  kSheetItem),
              // The receipt.
              Row(kLabel, F::PlNaziv, "lTPlNaslov1", 5.3, 6.3, 49.2, 3.4, kCourier7),
              Row(kLabel, F::PlNaslov, "lTPlNaslov2", 5.3, 10.1, 49.2, 3.4, kCourier7),
              Row(kLabel, F::PlKraj, "lTPlNaslov3", 5.3, 13.8, 49.2, 3.4, kCourier7),
              Row(kMemo, F::Namen, "mNamen", 5.3, 23.0, 49.2, 6.1, kCourier7),
              Row(kLabel, F::Znesek, "lZnesek", 18.0, 34.7, 36.5, 3.4, kCourier7),
              Row(kLabel, F::PrIban, "lTIBAN", 5.3, 43.7, 49.2, 3.4, kCourier7),
              Row(kLabel, F::PrReference, "lTRef", 5.3, 50.3, 49.2, 3.4, kCourier7),
              Row(kLabel, F::PrNaziv, "lTPrNaslov1", 5.3, 60.1, 49.2, 3.4, kCourier7),
              Row(kLabel, F::PrNaslov, "lTPrNaslov2", 5.3, 63.8, 49.2, 3.4, kCourier7),
              Row(kLabel, F::PrKraj, "lTPrNaslov3", 5.3, 67.5, 49.2, 3.4, kCourier7),
              Row(kLabel, F::Web, "QRLabel1", 5.3, 92.6, 17.5, 2.1, kArial5, kRight),
              Row(kQr, F::Symbol, "imgQR", 67.2, 9.5, 32.5, 32.5),
              // The order proper.
              Row(kLabel, F::PlIban, "lPlIBAN", 107.4, 5.8, 69.1, 4.5, kCourier10),
              Row(kLabel, F::Polog, "lPlPolog", 185.5, 6.3, 2.1, 4.5, kCourier9, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::Dvig, "lPlDvig", 197.1, 6.3, 2.1, 4.5, kCourier9, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::PlRef1, "lPlRef1", 107.4, 13.8, 12.2, 4.5, kCourier10),
              Row(kLabel, F::PlRef2, "lPlRef2", 125.1, 13.8, 80.4, 4.5, kCourier10),
              Row(kLabel, F::PlNaziv, "lPlNaslov1", 107.4, 22.5, 98.2, 4.5, kCourier10),
              Row(kLabel, F::PlNaslov, "lPlNaslov2", 107.4, 27.0, 98.2, 4.5, kCourier10),
              Row(kLabel, F::PlKraj, "lPlNaslov3", 107.4, 31.5, 98.2, 4.5, kCourier10),
              Row(kLabel, F::Znesek, "lPrZnesek", 114.6, 40.5, 37.8, 4.5, kCourier10),
              Row(kLabel, F::Nujno, "lPlNujno", 197.1, 40.7, 2.1, 4.5, kCourier9, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::Koda, "lPlKoda", 64.3, 48.9, 12.2, 4.5, kCourier10),
              Row(kLabel, F::Namen, "lPlNamen", 81.2, 48.9, 92.3, 4.5, kCourier10),
              Row(kLabel, F::Rok, "lRokPlacila", 176.2, 48.9, 28.3, 4.5, kCourier10),
              Row(kLabel, F::PrIban, "lPrIBAN", 64.3, 58.2, 124.6, 4.5, kCourier10),
              Row(kLabel, F::PrRef1, "lPrRef1", 64.3, 66.1, 13.5, 4.5, kCourier10),
              Row(kLabel, F::PrRef2, "lPrRef2", 80.7, 66.1, 81.8, 4.5, kCourier10),
              Row(kLabel, F::PrNaziv, "lPrNaslov1", 64.3, 74.6, 98.2, 4.5, kCourier10),
              Row(kLabel, F::PrNaslov, "lPrNaslov2", 64.3, 79.1, 98.2, 4.5, kCourier10),
              Row(kLabel, F::PrKraj, "lPrNaslov3", 64.3, 83.6, 98.2, 4.5, kCourier10),
              // Above the form, from the sheet's corner: the attached letter (off
              // until a letter comes, AttachLetter), then the envelope address
              // over it.
              Row(kRichText, F::Letter, "QRRichText", 10.6, 10.6, 189.4, 177.5, kLetter, kLeft,
                  kSheetItem | kOnPage | kOff),
              Row(kLabel, F::EnvelopeNaziv, "lNaslov1", 26.5, 52.9, 0.0, 4.8, kEnvelope, kLeft,
                  kOnPage | kFitsText | kOff),
              Row(kLabel, F::EnvelopeNaslov, "lNaslov2", 26.5, 58.2, 0.0, 4.8, kEnvelope, kLeft,
                  kOnPage | kFitsText | kOff),
              Row(kLabel, F::EnvelopeKraj, "lNaslov3", 26.5, 66.1, 0.0, 4.8, kEnvelope, kLeft,
                  kOnPage | kFitsText | kOff),
          },
      // The letter ends 750 layout pixels down, just below the form frame's top.
      .letterAreaWidthPx = 794,
      .letterAreaHeightPx = 750,
  };
}

}  // namespace

const CheckedLayout& TAiQr1() {
  static const CheckedLayout layout(Layout(Qr1()));
  return layout;
}

}  // namespace nalogar
