#include "sheets/SheetFill.h"

#include <QColor>

#include <algorithm>

#include "core/Formats.h"
#include "core/OcrLine.h"
#include "core/PurposeCodes.h"

namespace nalogar {

namespace {

using report::ItemKind;
using report::ReportItem;

// How an item moves with the offsets.
enum class Moves { Never, AsText, AsSymbol, AsEnvelope };

Moves MovesOf(const ItemSpec& entry) {
  switch (entry.field) {
    case Field::Background:
    case Field::Letter:
      return Moves::Never;
    case Field::Symbol:
      return Moves::AsSymbol;
    case Field::EnvelopeNaziv:
    case Field::EnvelopeNaslov:
    case Field::EnvelopeKraj:
      return Moves::AsEnvelope;
    default:
      return Moves::AsText;
  }
}

// Name, street and town joined; the separators stay around empty fields.
QString AddressLine(const OrderParty& party) {
  return party.naziv + QStringLiteral(", ") + party.naslov + QStringLiteral(", ") + party.kraj;
}

// An address line of three empty fields prints nothing at all, not ", ,".
bool HasAddress(const OrderParty& party) {
  QString line = AddressLine(party);
  const auto blankOrControl = [](QChar c) { return c.unicode() <= u' '; };
  while (!line.isEmpty() && blankOrControl(line.front())) line.remove(0, 1);
  while (!line.isEmpty() && blankOrControl(line.back())) line.chop(1);
  return line != QLatin1String(", ,");
}

OcrLine OcrLineOf(const PaymentOrder& o) {
  return BuildOcrLine(o.prejemnik.ref2, o.prejemnik.iban, o.znesek);
}

// The order field each field of the layouts prints the text of.
struct PrintedText {
  Field field;
  CheckedField source;
};

constexpr PrintedText kPrinted[] = {
    {Field::PlNaziv, CheckedField::PayerNaziv},
    {Field::EnvelopeNaziv, CheckedField::PayerNaziv},
    {Field::PayerLine, CheckedField::PayerNaziv},
    {Field::PlNaslov, CheckedField::PayerUlica},
    {Field::EnvelopeNaslov, CheckedField::PayerUlica},
    {Field::PlKraj, CheckedField::PayerKraj},
    {Field::EnvelopeKraj, CheckedField::PayerKraj},
    {Field::PlIban, CheckedField::PayerIban},
    {Field::PlRef1, CheckedField::PayerModel},
    {Field::PlRef2, CheckedField::PayerReference},
    {Field::PrNaziv, CheckedField::RecipientNaziv},
    {Field::RecipientLine, CheckedField::RecipientNaziv},
    {Field::PrNaslov, CheckedField::RecipientUlica},
    {Field::PrKraj, CheckedField::RecipientKraj},
    {Field::PrIban, CheckedField::RecipientIban},
    {Field::PrRef1, CheckedField::RecipientModel},
    {Field::PrRef2, CheckedField::RecipientReference},
    {Field::PrReference, CheckedField::RecipientReference},
    {Field::Namen, CheckedField::Namen},
    {Field::Koda, CheckedField::Koda},
    {Field::Znesek, CheckedField::Znesek},
    {Field::ZnesekPlain, CheckedField::Znesek},
    {Field::AccountAndBic, CheckedField::Bic},
    {Field::Bic, CheckedField::Bic},
};

}  // namespace

std::optional<CheckedField> PrintedField(Field field) {
  for (const PrintedText& printed : kPrinted)
    if (printed.field == field) return printed.source;
  return std::nullopt;
}

QString FieldText(Field field, const FormPart& part) {
  const PaymentOrder& o = part.order;
  switch (field) {
    case Field::PlNaziv:
    case Field::EnvelopeNaziv:
      return o.placnik.naziv;
    case Field::PlNaslov:
    case Field::EnvelopeNaslov:
      return o.placnik.naslov;
    case Field::PlKraj:
    case Field::EnvelopeKraj:
      return o.placnik.kraj;
    case Field::PlIban:
      return FormatIban(o.placnik.iban);
    case Field::PlRef1:
      return o.placnik.ref1;
    case Field::PlRef2:
      return o.placnik.ref2;
    case Field::PrNaziv:
      return o.prejemnik.naziv;
    case Field::PrNaslov:
      return o.prejemnik.naslov;
    case Field::PrKraj:
      return o.prejemnik.kraj;
    case Field::PrIban:
      return FormatIban(o.prejemnik.iban);
    case Field::PrRef1:
      return o.prejemnik.ref1;
    case Field::PrRef2:
      return o.prejemnik.ref2;
    case Field::PrReference:
      return o.prejemnik.ref1 + QLatin1Char(' ') + o.prejemnik.ref2;
    case Field::Namen:
      return o.namen;
    case Field::Koda:
      return EffectivePurposeCode(o.kodanamena);
    case Field::Znesek:
      return FormatPrintedAmount(o.znesek);
    case Field::Rok:
      return FormatPrintedDate(o.rok);
    case Field::Polog:
    case Field::Dvig:
    case Field::Nujno:
    case Field::Izjava:
      return QStringLiteral("X");
    case Field::PayerLine:
      return AddressLine(o.placnik);
    case Field::RecipientLine:
      return AddressLine(o.prejemnik);
    case Field::AccountAndBic:
      return FormatIban(o.prejemnik.iban) + QLatin1Char('\n') + part.bic;
    case Field::Bic:
      return part.bic;
    case Field::Datum:
      return FormatPrintedDate(part.datum);
    case Field::ZnesekPlain:
      return QStringLiteral("***") + OcrAmountText(o.znesek);
    case Field::OcrReference:
      return OcrLineOf(o).reference;
    case Field::OcrAccount:
      return OcrLineOf(o).account;
    case Field::OcrAmount:
      return OcrLineOf(o).amount;
    case Field::OcrBank:
      return OcrLineOf(o).bank;
    case Field::OcrClosing:
      return OcrLineOf(o).closing;
    case Field::Fixed:
    case Field::Web:
    case Field::Background:
    case Field::Letter:
    case Field::Symbol:
      break;
  }
  return {};
}

bool FieldShown(Field field, const FormPart& part, const FillOptions& options) {
  const PaymentOrder& o = part.order;
  switch (field) {
    case Field::Znesek:
    case Field::ZnesekPlain:
      return !o.znesek.isZero();
    case Field::Rok:
      return o.tiskajRok;
    case Field::Polog:
      return o.polog;
    case Field::Dvig:
      return o.dvig;
    case Field::Nujno:
      return o.nujno;
    case Field::EnvelopeNaziv:
    case Field::EnvelopeNaslov:
    case Field::EnvelopeKraj:
      return options.envelope;
    case Field::PayerLine:
      return HasAddress(o.placnik);
    case Field::RecipientLine:
      return HasAddress(o.prejemnik);
    case Field::Datum:
      return part.tiskajDatum;
    case Field::Izjava:
      return part.izjava;
    case Field::OcrReference:
    case Field::OcrAccount:
    case Field::OcrAmount:
    case Field::OcrBank:
    case Field::OcrClosing:
      return options.ocrLine && HasOcrModel(o.prejemnik.ref1);
    default:
      return true;
  }
}

void FillPart(Sheet& sheet, int part, const FormPart& order, const QrMatrix* symbol,
              const FillOptions& options) {
  const std::vector<ItemSpec>& rows = sheet.layout().items;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const ItemSpec& entry = rows[row];
    if (entry.part != part) continue;
    ReportItem& item = sheet.item(row);
    switch (entry.kind) {
      case ItemKind::Qr:
        item.modules = symbol ? report::ModuleMatrix{symbol->size, symbol->size, symbol->modules}
                              : report::ModuleMatrix{};
        item.enabled = symbol != nullptr;
        continue;
      case ItemKind::Memo:
        // A memo prints each given line on a line of its own.
        item.lines = FieldText(entry.field, order).split(QLatin1Char('\n'));
        break;
      case ItemKind::Label:
        if (entry.field != Field::Fixed && entry.field != Field::Web)
          item.text = FieldText(entry.field, order);
        break;
      case ItemKind::Image:
      case ItemKind::RichText:
      case ItemKind::Frame:
        continue;
    }
    item.enabled = FieldShown(entry.field, order, options);
  }
}

void SwitchOffPart(Sheet& sheet, int part) {
  const std::vector<ItemSpec>& rows = sheet.layout().items;
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (rows[row].part == part && !rows[row].staysOnBlankPart) sheet.item(row).enabled = false;
}

void ApplyOffsets(Sheet& sheet, const PrintSettings& s) {
  const std::vector<ItemSpec>& rows = sheet.layout().items;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const ItemSpec& entry = rows[row];
    const Moves moves = MovesOf(entry);
    if (moves == Moves::Never) continue;
    Offset by = s.general;
    if (entry.part > 0) {
      by.left += s.part(entry.part).left;
      by.down += s.part(entry.part).down;
    }
    if (moves == Moves::AsSymbol) {
      by.left += s.qr.left;
      by.down += s.qr.down;
    } else if (moves == Moves::AsEnvelope) {
      by.left += s.envelope.left;
      by.down += s.envelope.down;
    }
    sheet.item(row).moveByPx(by.left, by.down);
  }
}

void AttachLetter(Sheet& sheet, const std::shared_ptr<QTextDocument>& letter,
                  const LetterMargins& margins) {
  const SheetLayout& layout = sheet.layout();
  const std::vector<ItemSpec>& rows = layout.items;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].field != Field::Letter) continue;
    ReportItem& item = sheet.item(row);
    item.document = letter;
    // Without a letter the box is drawn only in grey, to tune the margins
    // by; a white one would hide what the offsets move under it.
    item.enabled = letter != nullptr || margins.grey;
    // Whatever the margins, the box stays inside the area above the form.
    const int left = std::clamp(margins.left, 0, layout.letterAreaWidthPx);
    const int top = std::clamp(margins.top, 0, layout.letterAreaHeightPx);
    const int right = std::clamp(margins.right, 0, layout.letterAreaWidthPx - left);
    const int bottom = std::clamp(margins.bottom, 0, layout.letterAreaHeightPx - top);
    item.setLeftPx(left);
    item.setTopPx(top);
    item.setWidthPx(layout.letterAreaWidthPx - left - right);
    item.setHeightPx(layout.letterAreaHeightPx - top - bottom);
    // Grey shows the box's edges in the preview while the margins are tuned.
    item.background = margins.grey ? QColor(221, 221, 221) : QColor(Qt::white);
  }
}

}  // namespace nalogar
