/*
 * Fills a sheet's layout items from one order per part, moves them by the user's offsets and fits
 * the letter box into the area above the form. For each item of a part, FillPart takes its text
 * from FieldText and its visibility from FieldShown, and the QR item takes the given module
 * matrix. FieldTextSteps builds the joined fields piece by piece from the kPrinted and kJoined
 * tables, and FieldText takes the last of those steps as the joined text. Every function walks
 * sheet.layout().items by row and changes sheet.item(row) at the same index.
 */
#include "sheets/SheetFill.h"

#include <QColor>

#include <algorithm>
#include <array>

#include "core/Formats.h"
#include "core/OcrLine.h"
#include "core/PurposeCodes.h"

namespace nalogar {

namespace {

using report::ItemKind;
using report::ReportItem;

// How an item moves with the offsets.
enum class Moves { Never, AsText, AsSymbol, AsEnvelope };

// Backgrounds and the letter box stay where the layout puts them; symbols add the QR offset and
// envelope fields add the envelope offset to the general and part offsets; every other item takes
// only those two.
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

// An address line of three empty fields prints nothing at all, not ", ,".
bool HasAddress(QString line) {
  // Everything up to U+0020 counts as blank; three empty fields joined with ", " give ", , ",
  // which trims to ", ,", while "Ana, , " still counts as an address.
  const auto blankOrControl = [](QChar c) { return c.unicode() <= u' '; };
  while (!line.isEmpty() && blankOrControl(line.front())) line.remove(0, 1);
  while (!line.isEmpty() && blankOrControl(line.back())) line.chop(1);
  return line != QLatin1String(", ,");
}

// Each OCR field builds the whole line again from the recipient's reference, IBAN and amount and
// keeps one of its parts.
OcrLine OcrLineOf(const PaymentOrder& o) {
  return BuildOcrLine(o.prejemnik.ref2, o.prejemnik.iban, o.znesek);
}

// The fields of the layouts that print one order field's text.
struct PrintedText {
  Field field;
  CheckedField source;
};

// Fields found here give a single step; the envelope fields read the same payer sources as the
// payer fields.
constexpr PrintedText kPrinted[] = {
    {Field::PlNaziv, CheckedField::PayerNaziv},
    {Field::EnvelopeNaziv, CheckedField::PayerNaziv},
    {Field::PlNaslov, CheckedField::PayerUlica},
    {Field::EnvelopeNaslov, CheckedField::PayerUlica},
    {Field::PlKraj, CheckedField::PayerKraj},
    {Field::EnvelopeKraj, CheckedField::PayerKraj},
    {Field::PlIban, CheckedField::PayerIban},
    {Field::PlRef1, CheckedField::PayerModel},
    {Field::PlRef2, CheckedField::PayerReference},
    {Field::PrNaziv, CheckedField::RecipientNaziv},
    {Field::PrNaslov, CheckedField::RecipientUlica},
    {Field::PrKraj, CheckedField::RecipientKraj},
    {Field::PrIban, CheckedField::RecipientIban},
    {Field::PrRef1, CheckedField::RecipientModel},
    {Field::PrRef2, CheckedField::RecipientReference},
    {Field::Namen, CheckedField::Namen},
    {Field::Koda, CheckedField::Koda},
    {Field::Znesek, CheckedField::Znesek},
    {Field::ZnesekPlain, CheckedField::Znesek},
    {Field::Bic, CheckedField::Bic},
};

// The fields that join the texts of others, with what stands between them.
struct JoinedText {
  Field field;
  const char* between;
  std::array<Field, 3> pieces;
  // How many of pieces are used; the two-piece rows leave the third slot unused.
  std::size_t count;
};

// PrReference with ref1 "SI12" and ref2 "1234" gives the steps "SI12" and then "SI12 1234";
// AccountAndBic joins with a newline, which a Memo item splits into two printed lines.
constexpr JoinedText kJoined[] = {
    // The separators stay around empty fields.
    {Field::PayerLine, ", ", {Field::PlNaziv, Field::PlNaslov, Field::PlKraj}, 3},
    {Field::RecipientLine, ", ", {Field::PrNaziv, Field::PrNaslov, Field::PrKraj}, 3},
    {Field::PrReference, " ", {Field::PrRef1, Field::PrRef2}, 2},
    {Field::AccountAndBic, "\n", {Field::PrIban, Field::Bic}, 2},
};

}  // namespace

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
    case Field::RecipientLine:
    case Field::PrReference:
    case Field::AccountAndBic:
      // For joined fields the last step holds the whole joined text; all four of these fields have
      // a row in kJoined, so the list is not empty.
      return FieldTextSteps(field, part).back().text;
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
      // A zero amount leaves both amount fields unprinted.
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
    case Field::RecipientLine:
      // The joined line is shown unless all three of its fields are empty.
      return HasAddress(FieldText(field, part));
    case Field::Datum:
      return part.tiskajDatum;
    case Field::Izjava:
      return part.izjava;
    case Field::OcrReference:
    case Field::OcrAccount:
    case Field::OcrAmount:
    case Field::OcrBank:
    case Field::OcrClosing:
      // OCR fields print only when the form's option is on and the recipient's model passes
      // HasOcrModel.
      return options.ocrLine && HasOcrModel(o.prejemnik.ref1);
    default:
      return true;
  }
}

std::vector<TextStep> FieldTextSteps(Field field, const FormPart& part) {
  for (const PrintedText& printed : kPrinted) {
    if (printed.field != field) continue;
    const QString text = FieldText(field, part);
    // A single step, whose piece text and text so far are the same.
    return {{printed.source, text, text}};
  }
  // A field in neither table yields no steps.
  std::vector<TextStep> steps;
  for (const JoinedText& joined : kJoined) {
    if (joined.field != field) continue;
    QString text;
    for (std::size_t i = 0; i < joined.count; ++i) {
      // Every piece in kJoined has a row in kPrinted, so front() always has a step.
      const TextStep piece = FieldTextSteps(joined.pieces[i], part).front();
      if (i > 0) text += QLatin1String(joined.between);
      text += piece.text;
      steps.push_back({piece.field, piece.text, text});
    }
  }
  return steps;
}

// Only items whose part matches are touched; Image, RichText and Frame items keep their state, and
// Fixed and Web labels keep the layout's text but still take their visibility from FieldShown,
// which gives true for them.
void FillPart(Sheet& sheet, int part, const FormPart& order, const report::ModuleMatrix* symbol,
              const FillOptions& options) {
  const std::vector<ItemSpec>& rows = sheet.layout().items;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const ItemSpec& entry = rows[row];
    if (entry.part != part) continue;
    ReportItem& item = sheet.item(row);
    switch (entry.kind) {
      case ItemKind::Qr:
        // Without a symbol the item gets an empty matrix and is disabled, so no matrix from an
        // earlier fill stays on it.
        item.modules = symbol ? *symbol : report::ModuleMatrix{};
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

// Items marked staysOnBlankPart keep their state on a blank part; every other item of the part is
// disabled.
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
    // Offsets add up: with general left 5, part 2 left -2 and QR left 3, a symbol in part 2 moves
    // 6 pixels right; items of part 0 take no part offset.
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
    // With a letter area 700 px wide, left 40 and right 900, right is clamped to 660 and the box
    // gets width 0 rather than a negative width; top and bottom are clamped the same way.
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
