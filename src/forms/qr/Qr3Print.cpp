#include "forms/qr/Qr3Print.h"

#include "core/PurposeCodes.h"

namespace nalogar {

SheetOrders Qr3Sheet(const Qr3Parts& parts) {
  SheetOrders sheet;
  for (const Qr3Part& part : parts) {
    if (part.print)
      sheet.parts.emplace_back(FormPart{part.order});
    else
      sheet.parts.emplace_back();
  }
  return sheet;
}

std::optional<PrintProblem> PrintQr3(const Qr3Parts& parts) {
  constexpr OrderPart kNames[] = {OrderPart::Top, OrderPart::Middle, OrderPart::Bottom};
  // A part switched off is not printed, but a wrong code in it is still
  // pointed out before the sheet goes: the user may have meant to print it.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!IsValidPurposeCode(EffectivePurposeCode(parts[i].order.kodanamena)))
      return PrintProblem{PurposeCodeErrorText(kNames[i])};
  }
  return PrintSheets(Qr3Form(), {Qr3Sheet(parts)});
}

}  // namespace nalogar
