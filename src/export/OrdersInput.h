#pragma once

#include <memory>

#include "export/ExportArguments.h"
#include "sheets/OrdersJson.h"

namespace nalogar {

// The orders file a mode reads, as --orders names it; "-" is standard input,
// so a script can pipe its orders in.
std::unique_ptr<OrdersFile> OpenExportOrders(const ExportArguments& arguments);

}  // namespace nalogar
