/*
 * Reads an orders file once, arranging each entry onto its sheet and handing each finished sheet,
 * with its unreadable entries, to a RunCheck; the file then moves into OrdersFileSheets, which
 * reads it again as the sheets are drawn.
 */
#include "export/FilePlan.h"

#include "sheets/FormOrders.h"

namespace nalogar {

FilePlan PlanOrdersFile(const SheetForm& form, std::unique_ptr<OrdersFile> file,
                        RunCheck::Scope scope, const PrintSettings& settings) {
  FilePlan plan;
  RunCheck check(form, scope);
  const bool everyFinding = scope == RunCheck::Scope::EveryFinding;
  SheetOrders sheet;
  std::vector<OrderFinding> unreadable;
  JsonOrder entry;
  int index = 0;
  std::optional<OrderFieldError> problem;
  const auto endSheet = [&] {
    check.add(sheet, unreadable);
    unreadable.clear();
  };
  while (file->next(entry, index, problem)) {
    ++plan.entries;
    // An order whose fields cannot be read stands blank on its sheet, which
    // it refuses.
    if (!problem) problem = ArrangeOrder(form, index, entry, sheet);
    if (problem) {
      // A print keeps only the first problem but reads on, so the entry count is complete and a
      // later read error of the file still replaces it.
      if (!everyFinding) {
        if (!plan.problem) plan.problem = problem;
      } else {
        // With 3 parts, an unreadable entry at index 3 starts a new sheet and leaves part 1 of it
        // blank.
        if (index % form.parts() == 0) sheet = SheetOrders();
        sheet.parts.emplace_back();
        unreadable.push_back({0, index % form.parts() + 1, problem->field, problem->message, true});
      }
      problem.reset();
    }
    if (!plan.problem && EndsSheet(form, index)) endSheet();
  }
  if (file->error()) {
    plan.problem = file->error();
    return plan;
  }
  if (plan.problem) return plan;
  plan.keyWarnings = KeyWarningLines(*file, &form);
  if (plan.entries == 0) {
    plan.problem = OrderFieldError{-1, {}, QStringLiteral(u"seznam nalogov je prazen")};
    return plan;
  }
  // A last sheet with empty parts never reached EndsSheet in the loop, so it is added here.
  if (!EndsSheet(form, plan.entries - 1)) endSheet();
  plan.prepared = check.finish(
      std::make_unique<OrdersFileSheets>(form, std::move(file), plan.entries), false, settings);
  return plan;
}

QString FindingLine(const SheetForm& form, const OrderFinding& finding) {
  return FormatOrderError(
      {OrderIndex(form, finding.sheet, finding.part), finding.key, finding.message});
}

}  // namespace nalogar
