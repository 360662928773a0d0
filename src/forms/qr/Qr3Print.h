#pragma once

#include <array>
#include <optional>

#include "core/PaymentOrder.h"
#include "shell/PrintAction.h"

namespace nalogar {

// One part of the triple QR window: its order and its print switch
// ("zgornji del", "srednji del", "spodnji del").
struct Qr3Part {
  PaymentOrder order;
  bool print = true;
};

using Qr3Parts = std::array<Qr3Part, 3>;

// The sheet the triple window prints: a part switched off stays blank, its
// order held for the check of its purpose code.
SheetOrders Qr3Sheet(const Qr3Parts& parts);

// The triple QR sheet of these parts printed as "Tiskaj!" prints it. The
// purpose codes of all three parts are checked before anything is made,
// also of a part that is switched off; the message names the part.
std::optional<PrintProblem> PrintQr3(const Qr3Parts& parts);

}  // namespace nalogar
