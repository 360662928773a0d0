#include "sheets/iQr3.h"

#include "sheets/LayoutRows.h"

namespace nalogar {

namespace {

using namespace rows;
using F = Field;

// Boxes from the sheet's top-left corner, top / middle / bottom part where
// the parts differ; the parts lie about 99 mm apart but are no exact copies.
Table Qr3() {
  return {
      .title = "TrojniUPN",
      .topMarginMm = 0.0,
      .bandHeightMm = 297.1,
      .parts = 3,
      .picture = "iQr3Form.svg",
      .rows =
          {
              // kind, field, names, left, top, width, height, font, alignment, flags
              Row(kImage, F::Background, "QRImageBG", 0.0, 1.3, 210.1, 297.1, kNoFont, kLeft,
                  kSheetItem),
              // The receipt.
              Row(kLabel, F::PlNaziv, "lTPlNaslov1", 4.8, {8.2, 107.4, 206.4}, 49.2, 3.4,
                  kCourier7),
              Row(kLabel, F::PlNaslov, "lTPlNaslov2", 4.8, {11.9, 111.1, 210.1}, 49.2, 3.4,
                  kCourier7),
              Row(kLabel, F::PlKraj, "lTPlNaslov3", 4.8, {15.6, 114.8, 213.8}, 49.2, 3.4,
                  kCourier7),
              Row(kMemo, F::Namen, "mNamen", 4.8, {24.3, 123.3, 222.8}, 49.2, {6.9, 7.1, 6.9},
                  kCourier7),
              Row(kLabel, F::Znesek, "lZnesek", 17.2, {36.5, 135.5, 234.4}, 36.8, 3.4, kCourier7),
              Row(kLabel, F::PrIban, "lTIBAN", 4.8, {45.5, 144.5, 243.7}, 49.2, 3.4, kCourier7),
              Row(kLabel, F::PrReference, "lTRef", 4.8, {52.1, 151.1, 250.3}, 49.2, 3.4, kCourier7),
              Row(kLabel, F::PrNaziv, "lTPrNaslov1", 4.8, {61.4, 160.6, 259.6}, 49.2, 3.4,
                  kCourier7),
              Row(kLabel, F::PrNaslov, "lTPrNaslov2", 4.8, {65.1, 164.3, 263.3}, 49.2, 3.4,
                  kCourier7),
              Row(kLabel, F::PrKraj, "lTPrNaslov3", 4.8, {68.8, 168.0, 267.0}, 49.2, 3.4,
                  kCourier7),
              // The pre-printed sheet's own line, orders or not.
              Row(kLabel, F::Web, {"lWww1", "lWww2", "lWww3"}, 4.8, {93.1, 191.6, 290.0}, 17.5,
                  {2.9, 2.1, 2.9}, kArial5, kRight, kOnBlank),
              // The order proper.
              Row(kLabel, F::PlIban, "lPlIBAN", 106.9, {7.1, 106.4, 205.1}, {69.1, 69.1, 70.6}, 4.5,
                  kCourier10),
              Row(kLabel, F::Polog, "lPlPolog", 185.5, {7.1, 106.4, 205.3}, 2.4, 4.5, kCourier10,
                  kLeft, kFitsText | kOff),
              Row(kLabel, F::Dvig, "lPlDvig", 196.9, {7.1, 106.4, 205.3}, 2.4, 4.5, kCourier10,
                  kLeft, kFitsText | kOff),
              Row(kLabel, F::PlRef1, "lPlRef1", 106.9, {15.3, 114.3, 213.0}, 12.7, 4.5, kCourier10),
              Row(kLabel, F::PlRef2, "lPlRef2", 123.8, {15.3, 114.3, 213.0}, 81.2, 4.5, kCourier10),
              Row(kLabel, F::PlNaziv, "lPlNaslov1", 106.9, {23.8, 122.8, 221.5}, 98.2, 4.5,
                  kCourier10),
              Row(kLabel, F::PlNaslov, "lPlNaslov2", 106.9, {28.6, 127.5, 226.2}, 98.2, 4.5,
                  kCourier10),
              Row(kLabel, F::PlKraj, "lPlNaslov3", 106.9, {33.3, 132.3, 231.0}, 98.2, 4.5,
                  kCourier10),
              Row(kQr, F::Symbol, {"imgQR1", "imgQR2", "imgQR3"}, 66.1, {10.1, 109.0, 207.7}, 32.5,
                  32.5),
              Row(kLabel, F::Znesek, "lPrZnesek", 114.6, {41.8, 140.8, 239.7}, 38.6, 4.5,
                  kCourier10),
              Row(kLabel, F::Nujno, "lPlNujno", {196.9, 197.1, 196.9}, {41.8, 140.8, 239.7},
                  {2.4, 2.1, 2.4}, 4.5, {kCourier10, kCourier9, kCourier10}, kLeft,
                  kFitsText | kOff),
              Row(kLabel, F::Koda, "lPlKoda", 63.8, {50.3, 149.2, 248.2}, {13.5, 12.7, 13.2}, 4.5,
                  kCourier10),
              Row(kLabel, F::Namen, "lPlNamen", {81.0, 81.0, 81.2}, {50.3, 149.2, 248.2}, 90.2, 4.5,
                  kCourier10),
              Row(kLabel, F::Rok, "lRokPlacila", 176.5, {50.3, 149.2, 248.2}, 28.0, 4.5,
                  kCourier10),
              Row(kLabel, F::PrIban, "lPrIBAN", 63.8, {59.5, 158.2, 257.2}, 124.6, 4.5, kCourier10),
              Row(kLabel, F::PrRef1, "lPrRef1", 63.8, {67.5, 166.2, 265.1}, {12.7, 12.7, 11.6}, 4.5,
                  kCourier10),
              Row(kLabel, F::PrRef2, "lPrRef2", 81.0, {67.5, 166.2, 265.4}, 81.0, 4.5, kCourier10),
              Row(kLabel, F::PrNaziv, "lPrNaslov1", 63.8, {75.4, 174.6, 273.3}, 98.2, 4.5,
                  kCourier10),
              Row(kLabel, F::PrNaslov, "lPrNaslov2", 63.8, {80.2, 179.1, 278.1}, 98.2, 4.5,
                  kCourier10),
              Row(kLabel, F::PrKraj, "lPrNaslov3", 63.8, {84.9, 183.6, 282.8}, 98.2, 4.5,
                  kCourier10),
          },
  };
}

}  // namespace

const CheckedLayout& TAiQr3() {
  static const CheckedLayout layout(Layout(Qr3()));
  return layout;
}

}  // namespace nalogar
