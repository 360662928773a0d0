#include "sheets/SheetForms.h"

#include <algorithm>

#include "platform/report/ReportRenderer.h"
#include "sheets/SheetFill.h"

namespace nalogar {

namespace {

const QString kCut =
    QStringLiteral(u"Besedilo se ne izpiše v celoti: na obrazcu je daljše od svojega okenca.");

// Warns about every field whose text is wider (or, broken onto lines,
// taller) than a box of the part that prints it: on paper it would be cut.
// A box that joins several fields (name, street and town) names the one to
// shorten: of the fields it holds when its text stops fitting, the longest.
void CheckFitInto(const SheetForm& form, const FormPart& part, int partNumber,
                  std::vector<FieldFinding>& found) {
  const FillOptions options;
  // Once per field, however many boxes print it.
  const auto cut = [&found](CheckedField field) {
    return std::any_of(found.begin(), found.end(), [field](const FieldFinding& f) {
      return f.field == field && f.message == kCut;
    });
  };
  for (const ItemSpec& row : form.layout().table().items) {
    if (row.part != partNumber || row.sizedToText) continue;
    const bool memo = row.kind == report::ItemKind::Memo;
    if (!memo && row.kind != report::ItemKind::Label) continue;
    const std::vector<TextStep> steps = FieldTextSteps(row.field, part);
    if (steps.empty() || !FieldShown(row.field, part, options)) continue;
    if (std::all_of(steps.begin(), steps.end(), [&](const TextStep& s) { return cut(s.field); }))
      continue;
    const auto fits = [&row, memo](const TextStep& step) {
      return report::TextFitsBox(step.text.split(QLatin1Char('\n')), row.font, row.box.width,
                                 row.box.height, memo);
    };
    if (fits(steps.back())) continue;
    const auto stops = std::find_if_not(steps.begin(), steps.end() - 1, fits);
    const auto longest =
        std::max_element(steps.begin(), stops + 1, [](const TextStep& a, const TextStep& b) {
          return a.piece.trimmed().size() < b.piece.trimmed().size();
        });
    if (!cut(longest->field)) found.push_back({longest->field, kCut});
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
