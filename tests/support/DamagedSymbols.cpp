#include "support/DamagedSymbols.h"

#include "core/UpnQrPayload.h"
#include "sheets/SymbolReadBack.h"

namespace nalogar::test {

QrSymbolResult MakeDamagedSymbol(Damage damage, const PaymentOrder& order) {
  QrSymbolResult symbol = MakeUpnQrSymbol(order);
  if (!symbol.ok()) return symbol;
  switch (damage) {
    case Damage::Wiped:
      for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
          symbol.matrix
              .modules[std::size_t(row) * std::size_t(symbol.matrix.size) + std::size_t(column)] =
              0;
      break;
    case Damage::OtherPayload: {
      PaymentOrder other = order;
      other.znesek = other.znesek + Money::FromCents(1);
      const QByteArray payload = symbol.payload;
      symbol = MakeUpnQrSymbol(other);
      symbol.payload = payload;  // what the form says
      break;
    }
  }
  return symbol;
}

DamagedSymbols::DamagedSymbols(Damage damage, std::function<bool(const PaymentOrder&)> spoiled) {
  SetRunSymbolStep([damage, spoiled](const PaymentOrder& order) {
    return ReadBackSymbol(spoiled(order) ? MakeDamagedSymbol(damage, order)
                                         : MakeUpnQrSymbol(order));
  });
}

DamagedSymbols::~DamagedSymbols() { SetRunSymbolStep({}); }

}  // namespace nalogar::test
