#include "sheets/iQr1.h"

#include "sheets/LayoutRows.h"
#include "sheets/SheetPictures.h"

namespace nalogar {

namespace {

using namespace rows;
using F = Field;

const report::FontSpec kReceipt{QStringLiteral("Courier New"), 7, true};
const report::FontSpec kOrder{QStringLiteral("Courier New"), 10, true};
const report::FontSpec kMark{QStringLiteral("Courier New"), 9, true};
const report::FontSpec kWeb{QStringLiteral("Arial"), 5, false};
const report::FontSpec kEnvelope{QStringLiteral("Segoe UI Semibold"), 10, true};

// One line of the payer's address for a window envelope, on the page.
ItemSpec EnvelopeLine(Field field, const char* name, double top) {
  ItemSpec row = Text(field, name, 1, {26.5, top, 0.0, 4.8}, kEnvelope);
  row.anchor = report::Anchor::Page;
  row.sizedToText = true;
  row.initiallyOn = false;
  return row;
}

ItemSpec Letter() {
  ItemSpec row;
  row.field = F::Letter;
  row.name = QStringLiteral("QRRichText");
  row.kind = report::ItemKind::RichText;
  row.anchor = report::Anchor::Page;
  row.box = {10.6, 10.6, 189.4, 177.5};
  row.font = {QStringLiteral("Courier New"), 12, false};
  row.initiallyOn = false;  // until a letter comes (AttachLetter)
  return row;
}

SheetLayout Table() {
  SheetLayout t;
  t.title = QStringLiteral("EnojniUPN");
  t.topMarginMm = 198.0;
  t.bandHeightMm = 101.1;
  t.background = SheetPicture("iQr1Form.svg");
  // The letter ends 750 layout pixels down, just below the form frame's top.
  t.letterAreaWidthPx = 794;
  t.letterAreaHeightPx = 750;
  t.items = {
      Background({0.0, 0.0, 210.1, 99.5}),
      // The receipt.
      Text(F::PlNaziv, "lTPlNaslov1", 1, {5.3, 6.3, 49.2, 3.4}, kReceipt),
      Text(F::PlNaslov, "lTPlNaslov2", 1, {5.3, 10.1, 49.2, 3.4}, kReceipt),
      Text(F::PlKraj, "lTPlNaslov3", 1, {5.3, 13.8, 49.2, 3.4}, kReceipt),
      Memo(F::Namen, "mNamen", 1, {5.3, 23.0, 49.2, 6.1}, kReceipt),
      Text(F::Znesek, "lZnesek", 1, {18.0, 34.7, 36.5, 3.4}, kReceipt),
      Text(F::PrIban, "lTIBAN", 1, {5.3, 43.7, 49.2, 3.4}, kReceipt),
      Text(F::PrReference, "lTRef", 1, {5.3, 50.3, 49.2, 3.4}, kReceipt),
      Text(F::PrNaziv, "lTPrNaslov1", 1, {5.3, 60.1, 49.2, 3.4}, kReceipt),
      Text(F::PrNaslov, "lTPrNaslov2", 1, {5.3, 63.8, 49.2, 3.4}, kReceipt),
      Text(F::PrKraj, "lTPrNaslov3", 1, {5.3, 67.5, 49.2, 3.4}, kReceipt),
      Web("QRLabel1", 1, {5.3, 92.6, 17.5, 2.1}, kWeb),
      Symbol("imgQR", 1, {67.2, 9.5, 32.5, 32.5}),
      // The order proper.
      Text(F::PlIban, "lPlIBAN", 1, {107.4, 5.8, 69.1, 4.5}, kOrder),
      Mark(F::Polog, "lPlPolog", 1, {185.5, 6.3, 2.1, 4.5}, kMark),
      Mark(F::Dvig, "lPlDvig", 1, {197.1, 6.3, 2.1, 4.5}, kMark),
      Text(F::PlRef1, "lPlRef1", 1, {107.4, 13.8, 12.2, 4.5}, kOrder),
      Text(F::PlRef2, "lPlRef2", 1, {125.1, 13.8, 80.4, 4.5}, kOrder),
      Text(F::PlNaziv, "lPlNaslov1", 1, {107.4, 22.5, 98.2, 4.5}, kOrder),
      Text(F::PlNaslov, "lPlNaslov2", 1, {107.4, 27.0, 98.2, 4.5}, kOrder),
      Text(F::PlKraj, "lPlNaslov3", 1, {107.4, 31.5, 98.2, 4.5}, kOrder),
      Text(F::Znesek, "lPrZnesek", 1, {114.6, 40.5, 37.8, 4.5}, kOrder),
      Mark(F::Nujno, "lPlNujno", 1, {197.1, 40.7, 2.1, 4.5}, kMark),
      Text(F::Koda, "lPlKoda", 1, {64.3, 48.9, 12.2, 4.5}, kOrder),
      Text(F::Namen, "lPlNamen", 1, {81.2, 48.9, 92.3, 4.5}, kOrder),
      Text(F::Rok, "lRokPlacila", 1, {176.2, 48.9, 28.3, 4.5}, kOrder),
      Text(F::PrIban, "lPrIBAN", 1, {64.3, 58.2, 124.6, 4.5}, kOrder),
      Text(F::PrRef1, "lPrRef1", 1, {64.3, 66.1, 13.5, 4.5}, kOrder),
      Text(F::PrRef2, "lPrRef2", 1, {80.7, 66.1, 81.8, 4.5}, kOrder),
      Text(F::PrNaziv, "lPrNaslov1", 1, {64.3, 74.6, 98.2, 4.5}, kOrder),
      Text(F::PrNaslov, "lPrNaslov2", 1, {64.3, 79.1, 98.2, 4.5}, kOrder),
      Text(F::PrKraj, "lPrNaslov3", 1, {64.3, 83.6, 98.2, 4.5}, kOrder),
      // Above the form: the attached letter, then the envelope address over it.
      Letter(),
      EnvelopeLine(F::EnvelopeNaziv, "lNaslov1", 52.9),
      EnvelopeLine(F::EnvelopeNaslov, "lNaslov2", 58.2),
      EnvelopeLine(F::EnvelopeKraj, "lNaslov3", 66.1),
  };
  return t;
}

}  // namespace

const CheckedLayout& TAiQr1() {
  static const CheckedLayout layout(Table());
  return layout;
}

}  // namespace nalogar
