#pragma once

#include <vector>

#include "core/PaymentOrder.h"
#include "core/QrSymbol.h"
#include "export/ExportArguments.h"

class QIODevice;

namespace nalogar {

// --form qr1 --orders FILE.json --out FILE.pdf [--background]: one single QR
// sheet per order, filled and moved exactly as "Tiskaj!" does with the print
// settings of the store; with --background the blank form is drawn behind,
// as in the preview. A refused order ends the run and leaves no file.
int RunQr1RenderMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err);

// The symbols of many orders, made on every core; in the orders' order.
std::vector<QrSymbolResult> MakeSymbolsInParallel(const std::vector<PaymentOrder>& orders);

}  // namespace nalogar
