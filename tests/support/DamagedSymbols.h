#pragma once

#include <functional>

#include "core/PaymentOrder.h"
#include "core/QrSymbol.h"

namespace nalogar::test {

// How a symbol is spoiled before it is read back.
enum class Damage {
  Wiped,         // its top-left finder pattern rubbed out: no reader finds it
  OtherPayload,  // a sound symbol of the payload with another amount
};

// For the object's lifetime the runs make their symbols through a step
// that spoils those of the orders `spoiled` picks, and reads every symbol
// back as the program does.
class DamagedSymbols {
 public:
  DamagedSymbols(Damage damage, std::function<bool(const PaymentOrder&)> spoiled);
  ~DamagedSymbols();
  DamagedSymbols(const DamagedSymbols&) = delete;
  DamagedSymbols& operator=(const DamagedSymbols&) = delete;
};

// The symbol made as a damaged step makes it, unread.
QrSymbolResult MakeDamagedSymbol(Damage damage, const PaymentOrder& order);

}  // namespace nalogar::test
