#pragma once

#include <QString>

#include <optional>

#include "core/PaymentOrder.h"
#include "shell/PrintAction.h"

namespace nalogar {

// What the single QR window prints besides the order: the payer's address
// for a window envelope and an attached RTF letter.
struct Qr1PageOptions {
  bool tiskajNaslov = false;  // "Tiskaj naslov plačnika"
  bool pripniRtf = false;     // "Pripni RTF dokument na vrh lista"
  QString rtfPath;
};

// What the single QR sheet prints besides its order.
SheetOrders Qr1Page(const Qr1PageOptions& options);

// The sheet the single QR window prints for an order and its page options.
SheetOrders Qr1Sheet(const PaymentOrder& order, const Qr1PageOptions& options);

// The single QR sheet of an order printed as "Tiskaj!" prints it.
std::optional<PrintProblem> PrintQr1(const PaymentOrder& order, const Qr1PageOptions& options);

}  // namespace nalogar
