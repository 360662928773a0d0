#pragma once

#include <optional>
#include <vector>

#include "sheets/OrdersJson.h"
#include "sheets/SheetRun.h"

namespace nalogar {

// The orders of a file on sheets of the form: consecutive orders fill the
// parts of each sheet from the top, a null entry leaves its part blank, and
// each order brings what only some forms print (the OCR forms' BIC, payment
// date and "Izjava"; above the single QR form the envelope address and a
// letter).
std::optional<OrderFieldError> ArrangeSheets(const SheetForm& form,
                                             const std::vector<JsonOrder>& orders,
                                             std::vector<SheetOrders>& sheets);

// The index in the file of the order in part `part` (1 = top) of sheet
// `sheet`.
inline int OrderIndex(const SheetForm& form, int sheet, int part) {
  return sheet * form.parts() + std::max(part, 1) - 1;
}

}  // namespace nalogar
