#include "sheets/OcrSlots.h"

#include <stdexcept>

#include "sheets/LayoutRows.h"
#include "sheets/SheetPictures.h"

namespace nalogar::ocr {

namespace {

using F = Field;

const report::FontSpec kReceipt{QStringLiteral("Courier New"), 7, true};
const report::FontSpec kOrder{QStringLiteral("Courier New"), 10, true};
const report::FontSpec kOcr{QStringLiteral("OCR_A BT"), 11, false};

enum class Shape { Text, Memo, Mark, Amount };

struct ItemDefinition {
  const char* name;
  Field field;
  Shape shape;
  bool receipt;  // the narrow left-hand part of the form, in small type
};

// In the order of SlotItem.
constexpr ItemDefinition kItems[] = {
    {"mImePlacnika", F::PayerLine, Shape::Memo, true},
    {"mNamen", F::Namen, Shape::Memo, true},
    {"lZnesek", F::ZnesekPlain, Shape::Amount, true},
    {"mIBAN", F::AccountAndBic, Shape::Memo, true},
    {"lReferenca", F::PrReference, Shape::Text, true},
    {"mImePrejemnika", F::RecipientLine, Shape::Memo, true},
    {"lPlIBAN", F::PlIban, Shape::Text, false},
    {"lPlPolog", F::Polog, Shape::Mark, false},
    {"lPlDvig", F::Dvig, Shape::Mark, false},
    {"lPlRef1", F::PlRef1, Shape::Text, false},
    {"lPlRef2", F::PlRef2, Shape::Text, false},
    {"mPlIme", F::PayerLine, Shape::Memo, false},
    {"lPlKoda", F::Koda, Shape::Text, false},
    {"lPlNamen", F::Namen, Shape::Text, false},
    {"lPlNujno", F::Nujno, Shape::Mark, false},
    {"lPrZnesek", F::ZnesekPlain, Shape::Amount, false},
    {"lPrDatum", F::Datum, Shape::Text, false},
    {"lPrBIC", F::Bic, Shape::Text, false},
    {"lPrIBAN", F::PrIban, Shape::Text, false},
    {"lPrIzjava", F::Izjava, Shape::Mark, false},
    {"lPrRef1", F::PrRef1, Shape::Text, false},
    {"lPrRef2", F::PrRef2, Shape::Text, false},
    {"mPrNaslov", F::RecipientLine, Shape::Memo, false},
};

ItemSpec Row(const ItemDefinition& kind, int part, const report::BoxMm& box) {
  // "mNamen" in the first slot, "m2Namen" in the second.
  QString name = QString::fromLatin1(kind.name);
  if (part > 1) name.insert(1, QString::number(part));
  const QByteArray latin = name.toLatin1();
  const report::FontSpec& font = kind.receipt ? kReceipt : kOrder;
  switch (kind.shape) {
    case Shape::Memo:
      return rows::Memo(kind.field, latin.constData(), part, box, font);
    case Shape::Mark:
      return rows::Mark(kind.field, latin.constData(), part, box, font);
    case Shape::Amount: {
      ItemSpec row = rows::Text(kind.field, latin.constData(), part, box, font);
      row.align = report::HAlign::Right;
      return row;
    }
    case Shape::Text:
      break;
  }
  ItemSpec row = rows::Text(kind.field, latin.constData(), part, box, font);
  // The date, like the marks, waits for its order to ask for it.
  row.initiallyOn = kind.field != F::Datum;
  return row;
}

// The five boxes of one slot's OCR line.
std::vector<ItemSpec> OcrLineItems(const OcrLineBoxes& line, int part) {
  static constexpr std::array<std::pair<const char*, Field>, 5> kSegments{{
      {"ref", F::OcrReference},
      {"racun", F::OcrAccount},
      {"znesek", F::OcrAmount},
      {"banka", F::OcrBank},
      {"", F::OcrClosing},
  }};
  std::vector<ItemSpec> items;
  for (std::size_t i = 0; i < kSegments.size(); ++i) {
    const auto& [suffix, field] = kSegments[i];
    const QByteArray name = QByteArray(line.stem) + suffix;
    const double left = line.edges[i][0];
    const double right = line.edges[i][1];
    ItemSpec row =
        rows::Text(field, name.constData(), part, {left, line.top, right - left, 5.0}, kOcr);
    row.align = report::HAlign::Right;
    row.sizedToText = field == F::OcrClosing;
    row.initiallyOn = false;
    items.push_back(row);
  }
  return items;
}

}  // namespace

std::vector<ItemSpec> OcrItems(const OcrSheetTable& table) {
  const std::size_t slotCount = table.lines.size();
  if (table.webs.size() != slotCount)
    throw std::logic_error("an OCR layout has a web address for other than each slot");
  for (const SlotRow& row : table.rows)
    if (row.boxes.size() != slotCount)
      throw std::logic_error("an OCR layout row has a box count other than its slots");
  std::vector<ItemSpec> items;
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    const int part = int(slot) + 1;
    for (const SlotRow& row : table.rows)
      items.push_back(Row(kItems[int(row.item)], part, row.boxes[slot]));
    for (ItemSpec& segment : OcrLineItems(table.lines[slot], part))
      items.push_back(std::move(segment));
    const WebBox& web = table.webs[slot];
    ItemSpec label = rows::Web(web.name, part, web.box, table.webFont);
    label.sizedToText = true;
    items.push_back(label);
  }
  return items;
}

SheetLayout OcrSheetLayout(const char* title, double topMarginMm, double bandHeightMm,
                           const char* picture, const OcrSheetTable& table) {
  SheetLayout layout;
  layout.title = QString::fromLatin1(title);
  layout.topMarginMm = topMarginMm;
  layout.bandHeightMm = bandHeightMm;
  layout.parts = int(table.lines.size());
  layout.background = SheetPicture(picture);
  layout.items = {rows::Background({0.0, 0.0, 210.1, bandHeightMm}, "OCRImageBG")};
  for (ItemSpec& item : OcrItems(table)) layout.items.push_back(std::move(item));
  return layout;
}

}  // namespace nalogar::ocr
