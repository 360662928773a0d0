#include "forms/qr/Qr3Print.h"

namespace nalogar {

SheetOrders Qr3Sheet(const Qr3Parts& parts) {
  SheetOrders sheet;
  for (const Qr3Part& part : parts) {
    sheet.parts.emplace_back(part.print ? std::optional(FormPart{part.order}) : std::nullopt);
    sheet.held.emplace_back(part.print ? std::nullopt : std::optional(FormPart{part.order}));
  }
  return sheet;
}

std::optional<PrintProblem> PrintQr3(const Qr3Parts& parts) {
  return PrintSheets(Qr3Form(), {Qr3Sheet(parts)});
}

}  // namespace nalogar
