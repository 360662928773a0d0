#include "sheets/SheetForms.h"

#include <algorithm>

#include "platform/report/ReportRenderer.h"
#include "sheets/SheetFill.h"

namespace nalogar {

namespace {

// The field whose text an item of a layout prints; nothing for an item that
// prints no text of the user's (a mark, a date, the OCR line).
std::optional<CheckedField> CheckedFieldOf(Field field) {
  using C = CheckedField;
  switch (field) {
    case Field::PlNaziv:
    case Field::PayerLine:
      return C::PayerNaziv;
    case Field::PlNaslov:
      return C::PayerUlica;
    case Field::PlKraj:
      return C::PayerKraj;
    case Field::PlIban:
      return C::PayerIban;
    case Field::PlRef1:
      return C::PayerModel;
    case Field::PlRef2:
      return C::PayerReference;
    case Field::PrNaziv:
    case Field::RecipientLine:
      return C::RecipientNaziv;
    case Field::PrNaslov:
      return C::RecipientUlica;
    case Field::PrKraj:
      return C::RecipientKraj;
    case Field::PrIban:
      return C::RecipientIban;
    case Field::PrRef1:
      return C::RecipientModel;
    case Field::PrRef2:
    case Field::PrReference:
      return C::RecipientReference;
    case Field::Namen:
      return C::Namen;
    case Field::Koda:
      return C::Koda;
    case Field::Znesek:
    case Field::ZnesekPlain:
      return C::Znesek;
    case Field::AccountAndBic:
    case Field::Bic:
      return C::Bic;
    default:
      return std::nullopt;
  }
}

const QString kCut =
    QStringLiteral(u"Besedilo se ne izpiše v celoti: na obrazcu je daljše od svojega okenca.");

// Warns about every field whose text is wider (or, broken onto lines,
// taller) than a box of the part that prints it: on paper it would be cut.
void CheckFitInto(const SheetForm& form, const FormPart& part, int partNumber,
                  std::vector<FieldFinding>& found) {
  const FillOptions options;
  for (const ItemSpec& row : form.layout().table().items) {
    if (row.part != partNumber || row.sizedToText) continue;
    const bool memo = row.kind == report::ItemKind::Memo;
    if (!memo && row.kind != report::ItemKind::Label) continue;
    const std::optional<CheckedField> field = CheckedFieldOf(row.field);
    if (!field || !FieldShown(row.field, part, options)) continue;
    // Once per field, however many boxes print it.
    const auto cut = [&](const FieldFinding& f) { return f.field == *field && f.message == kCut; };
    if (std::any_of(found.begin(), found.end(), cut)) continue;
    const QStringList lines = FieldText(row.field, part).split(QLatin1Char('\n'));
    if (report::TextFitsBox(lines, row.font, row.box.width, row.box.height, memo)) continue;
    found.push_back(
        {*field, QStringLiteral(u"Besedilo se ne izpiše v celoti: na obrazcu je daljše od "
                                u"svojega okenca.")});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const FieldFinding& a, const FieldFinding& b) { return a.field < b.field; });
}

}  // namespace

OrderPart PartOf(const SheetForm& form, int part) {
  switch (form.parts()) {
    case 1:
      return OrderPart::Whole;
    case 2:
      return part == 1 ? OrderPart::Top : OrderPart::Bottom;
    default:
      return part == 1 ? OrderPart::Top : part == 2 ? OrderPart::Middle : OrderPart::Bottom;
  }
}

QString PartCaption(const SheetForm& form, int part) {
  switch (PartOf(form, part)) {
    case OrderPart::Top:
      return QStringLiteral(u"Zgornji del");
    case OrderPart::Middle:
      return QStringLiteral(u"Srednji del");
    case OrderPart::Bottom:
      return QStringLiteral(u"Spodnji del");
    case OrderPart::Whole:
      break;
  }
  return {};
}

CheckedOrder CheckOrder(const SheetForm& form, const FormPart& part, int partNumber) {
  CheckedOrder checked = CheckOrderFields(part, form.checkOptions());
  // What is refused is not drawn at all.
  if (!checked.refused()) CheckFitInto(form, checked.part, partNumber, checked.findings);
  return checked;
}

}  // namespace nalogar
