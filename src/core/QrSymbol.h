#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

#include "core/PaymentOrder.h"

namespace nalogar {

// A QR symbol as a square of modules, row by row, without a quiet zone.
struct QrMatrix {
  int size = 0;
  std::vector<std::uint8_t> modules;  // size * size entries, 1 = dark

  bool isDark(int row, int column) const { return modules[std::size_t(row) * size + column] != 0; }
  friend bool operator==(const QrMatrix&, const QrMatrix&) = default;
};

// A symbol, or the Slovenian message why there is none (with the encoder's
// own text where it refused the input).
struct QrSymbolResult {
  QrMatrix matrix;
  QByteArray payload;  // the bytes the symbol carries
  QString error;
  // Made, but an independent reader did not give back `payload` from it.
  bool unreadable = false;

  bool ok() const { return error.isEmpty(); }
};

// Encodes payload bytes as a UPN QR symbol (the symbology sets ECI 4 itself;
// the bytes go in unchanged). Safe to call from several threads at once.
QrSymbolResult EncodeUpnQrSymbol(const QByteArray& payloadBytes);

// The whole way from an order to its symbol: amount check, payload,
// ISO-8859-2 bytes and symbol. The purpose code is the caller's to check.
QrSymbolResult MakeUpnQrSymbol(const PaymentOrder& order);

}  // namespace nalogar
