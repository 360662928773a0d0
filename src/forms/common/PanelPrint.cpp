#include "forms/common/PanelPrint.h"

namespace nalogar {

std::optional<PrintProblem> PrintWindowParts(const SheetForm& form,
                                             const std::vector<WindowPart>& parts, SheetOrders page,
                                             bool* printed) {
  if (printed) *printed = false;
  std::vector<SwitchedPart> sheet(std::size_t(form.parts()), SwitchedPart{{}, false});
  bool any = false;
  for (const WindowPart& part : parts) {
    if (part.print) {
      // An amount the field cannot read is never printed as another one.
      if (!part.amountProblem.isEmpty())
        return PrintProblem{
            FindingText({CheckedField::Znesek, part.amountProblem}, PartOf(form, part.part)),
            DialogKind::Error};
      any = true;
    }
    sheet[std::size_t(part.part - 1)] = {part.order, part.print};
  }
  if (!any)
    return PrintProblem{QStringLiteral(u"Noben del obrazca ni izbran za tiskanje: obkljukajte, "
                                       u"katere dele želite natisniti."),
                        DialogKind::Warning};
  const SheetOrders switched = SheetOfParts(sheet);
  page.parts = switched.parts;
  page.held = switched.held;
  std::vector<SheetOrders> sheets;
  sheets.push_back(std::move(page));
  return PrintSheets(form, std::move(sheets), printed);
}

}  // namespace nalogar
