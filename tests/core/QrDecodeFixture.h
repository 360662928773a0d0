#pragma once

#include <QByteArray>
#include <QString>

#include "core/QrSymbol.h"

namespace nalogar::test {

// What an independent reader finds in a symbol.
struct DecodedQr {
  bool found = false;
  QByteArray bytes;  // the raw content, no character set applied
  bool hasEci4 = false;
  QString ecLevel;
};

// Renders the matrix with a quiet zone and reads it back with zxing-cpp.
DecodedQr DecodeQrMatrix(const QrMatrix& matrix);

}  // namespace nalogar::test
