#include "forms/qr/Qr1Print.h"

namespace nalogar {

SheetOrders Qr1Page(const Qr1PageOptions& options) {
  SheetOrders sheet;
  sheet.envelope = options.tiskajNaslov;
  if (options.pripniRtf) sheet.letter = options.rtfPath;
  return sheet;
}

SheetOrders Qr1Sheet(const PaymentOrder& order, const Qr1PageOptions& options) {
  SheetOrders sheet = Qr1Page(options);
  sheet.parts.emplace_back(FormPart{order});
  return sheet;
}

std::optional<PrintProblem> PrintQr1(const PaymentOrder& order, const Qr1PageOptions& options) {
  return PrintSheets(Qr1Form(), {Qr1Sheet(order, options)});
}

}  // namespace nalogar
