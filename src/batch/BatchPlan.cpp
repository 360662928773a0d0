#include "batch/BatchPlan.h"

#include <algorithm>

namespace nalogar {

SheetPlan PlanSheets(int orders, int partsPerSheet, int firstPart) {
  SheetPlan plan;
  if (orders <= 0 || partsPerSheet <= 0) return plan;
  int part = std::clamp(firstPart, 1, partsPerSheet) - 1;
  for (int order = 0; order < orders; ++order) {
    if (plan.empty() || part == partsPerSheet) {
      if (!plan.empty()) part = 0;
      plan.emplace_back(std::size_t(partsPerSheet));
    }
    plan.back()[std::size_t(part++)] = order;
  }
  return plan;
}

}  // namespace nalogar
