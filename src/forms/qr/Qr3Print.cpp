#include "forms/qr/Qr3Print.h"

namespace nalogar {

SheetOrders Qr3Sheet(const Qr3Parts& parts) {
  std::vector<SwitchedPart> switched;
  for (const Qr3Part& part : parts) switched.push_back({FormPart(part.order), part.print});
  return SheetOfParts(switched);
}

std::optional<PrintProblem> PrintQr3(const Qr3Parts& parts) {
  return PrintSheets(Qr3Form(), {Qr3Sheet(parts)});
}

}  // namespace nalogar
