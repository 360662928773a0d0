#pragma once

#include <optional>
#include <vector>

namespace nalogar {

// Which order goes where: plan[s][p] is the index of the order printed in
// part p + 1 (1 = top) of sheet s, or nothing for a part left blank. Every
// sheet has all its parts.
using SheetPlan = std::vector<std::vector<std::optional<int>>>;

// Puts `orders` orders, in their order, on sheets of `partsPerSheet` forms,
// filling each sheet from the top. The first sheet starts at `firstPart`
// (a half-used sheet from the last run; 1 = its top), so the parts above it
// stay blank, as do the parts of the last sheet after the last order.
// No orders, no sheets.
SheetPlan PlanSheets(int orders, int partsPerSheet, int firstPart = 1);

}  // namespace nalogar
