#include "forms/qr/Qr1Print.h"

namespace nalogar {

SheetOrders Qr1Sheet(const PaymentOrder& order, const Qr1PageOptions& options) {
  SheetOrders sheet = SheetOrders::Of(FormPart{order});
  sheet.envelope = options.tiskajNaslov;
  if (options.pripniRtf) sheet.letter = options.rtfPath;
  return sheet;
}

std::optional<PrintProblem> PrintQr1(const PaymentOrder& order, const Qr1PageOptions& options) {
  return PrintSheets(Qr1Form(), {Qr1Sheet(order, options)});
}

}  // namespace nalogar
