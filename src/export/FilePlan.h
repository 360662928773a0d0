#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "sheets/OrdersJson.h"
#include "sheets/SheetRun.h"

namespace nalogar {

// The orders of a file planned as a run of a form, the one plan of --form
// and --check: every order read and checked as it comes (RunCheck), the
// letters read, and the run that reads the sheets again as it draws them.
struct FilePlan {
  PreparedRun prepared;
  int entries = 0;
  // Standard error's lines about names of the file that no order knows, or
  // that the form does not print (KeyWarningLines).
  QByteArray keyWarnings;
  // Why the file cannot be planned at all: it is no list of orders, it is
  // empty, or (for a print) an order's fields cannot be read.
  std::optional<OrderFieldError> problem;
};

// A print's plan stops at the first refused sheet; a plan of every finding
// goes on, an order whose fields cannot be read being one more finding.
FilePlan PlanOrdersFile(const SheetForm& form, std::unique_ptr<OrdersFile> file,
                        RunCheck::Scope scope, const PrintSettings& settings);

// A line of standard error for a finding about the order in part `part`
// (1 = top; 0: the sheet's first) of sheet `sheet`.
QString FindingLine(const SheetForm& form, const OrderFinding& finding);

}  // namespace nalogar
