#include <gtest/gtest.h>

#include "batch/BatchPlan.h"

namespace nalogar {
namespace {

// A plan written as text: one group per sheet, a digit per part for the
// order it holds, "-" for a blank part.
std::string Show(const SheetPlan& plan) {
  std::string text;
  for (const auto& sheet : plan) {
    if (!text.empty()) text += ' ';
    for (const std::optional<int>& part : sheet) text += part ? char('0' + *part) : '-';
  }
  return text;
}

TEST(PlanSheets, OrdersFillTheSheetsFromTheTop) {
  const struct {
    int orders, parts, firstPart;
    const char* plan;
  } cases[] = {
      {0, 3, 1, ""},
      {1, 3, 1, "0--"},
      {3, 3, 1, "012"},
      {4, 3, 1, "012 3--"},
      {5, 3, 1, "012 34-"},
      {7, 3, 1, "012 345 6--"},
      // A half-used sheet from the last run: start on its middle or bottom part.
      {1, 3, 2, "-0-"},
      {2, 3, 2, "-01"},
      {3, 3, 2, "-01 2--"},
      {4, 3, 3, "--0 123"},
      {5, 3, 3, "--0 123 4--"},
      {0, 3, 3, ""},
      // Single sheets: one order each, whatever part was asked for.
      {1, 1, 1, "0"},
      {3, 1, 1, "0 1 2"},
      {2, 1, 3, "0 1"},
      {0, 1, 1, ""},
      // Out of range: the first part is the top.
      {2, 3, 0, "01-"},
      {2, 3, 7, "--0 1--"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.orders << " orders, " << c.parts << " parts from part " << c.firstPart);
    EXPECT_EQ(Show(PlanSheets(c.orders, c.parts, c.firstPart)), c.plan);
  }
}

}  // namespace
}  // namespace nalogar
