#pragma once

#include <optional>
#include <vector>

#include "shell/PrintAction.h"

namespace nalogar {

// One part of an OCR window as "Tiskaj!" takes it: the order and whether
// the part's form is to be printed.
struct OcrPrintPart {
  FormPart order;
  bool print = true;
};

// The sheet an OCR window prints: the parts by their forms from the top; a
// part not to be printed leaves its form blank, its order held for the
// check of its reference and purpose code.
SheetOrders OcrSheet(const std::vector<OcrPrintPart>& parts);

// The OCR sheet of these parts printed as "Tiskaj!" prints it. Every part
// is checked, also one that is not to be printed, and a failure shows
// nothing but its message; then the sheet is previewed or printed as the
// form's settings say.
std::optional<PrintProblem> PrintOcrSheet(const SheetForm& form,
                                          const std::vector<OcrPrintPart>& parts);

}  // namespace nalogar
