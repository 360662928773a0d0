#include "forms/common/PanelPrint.h"

#include "forms/common/OrderPanel.h"

namespace nalogar {

std::optional<PrintProblem> PrintPanels(const SheetForm& form, const std::vector<PanelPart>& parts,
                                        SheetOrders page) {
  page.parts.assign(std::size_t(form.parts()), std::nullopt);
  page.held.assign(std::size_t(form.parts()), std::nullopt);
  bool any = false;
  for (const PanelPart& part : parts) {
    const std::size_t at = std::size_t(part.form - 1);
    if (!part.print) {
      page.held[at] = part.panel->Part();
      continue;
    }
    if (const QString problem = part.panel->AmountProblem(); !problem.isEmpty())
      return PrintProblem{FindingText({CheckedField::Znesek, problem}, PartOf(form, part.form)),
                          DialogKind::Error};
    page.parts[at] = part.panel->Part();
    any = true;
  }
  if (!any)
    return PrintProblem{QStringLiteral(u"Noben del obrazca ni izbran za tiskanje: obkljukajte, "
                                       u"katere dele želite natisniti."),
                        DialogKind::Warning};
  std::vector<SheetOrders> sheets;
  sheets.push_back(std::move(page));
  return PrintSheets(form, std::move(sheets));
}

}  // namespace nalogar
