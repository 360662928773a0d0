#include "forms/ocr/OcrPrint.h"

namespace nalogar {

SheetOrders OcrSheet(const std::vector<OcrPrintPart>& parts) {
  SheetOrders sheet;
  for (const OcrPrintPart& part : parts) {
    sheet.parts.emplace_back(part.print ? std::optional(part.order) : std::nullopt);
    sheet.held.emplace_back(part.print ? std::nullopt : std::optional(part.order));
  }
  return sheet;
}

std::optional<PrintProblem> PrintOcrSheet(const SheetForm& form,
                                          const std::vector<OcrPrintPart>& parts) {
  return PrintSheets(form, {OcrSheet(parts)});
}

}  // namespace nalogar
