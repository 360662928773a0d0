#include "forms/ocr/OcrPrint.h"

namespace nalogar {

SheetOrders OcrSheet(const std::vector<OcrPrintPart>& parts) {
  SheetOrders sheet;
  for (const OcrPrintPart& part : parts) {
    if (part.print)
      sheet.parts.emplace_back(part.order);
    else
      sheet.parts.emplace_back();
  }
  return sheet;
}

std::optional<PrintProblem> PrintOcrSheet(const SheetForm& form,
                                          const std::vector<OcrPrintPart>& parts) {
  // The run checks only the parts it prints; the window checks them all.
  std::vector<const FormPart*> all;
  for (const OcrPrintPart& part : parts) all.push_back(&part.order);
  if (std::optional<PartRefusal> refused = form.checkSheet(all))
    return PrintProblem{refused->message, DialogKind::Warning};
  return PrintSheets(form, {OcrSheet(parts)});
}

}  // namespace nalogar
