#include "core/QrSymbol.h"

#include <zint.h>

#include <memory>

#include "core/OrderAmount.h"
#include "core/UpnQrPayload.h"

namespace nalogar {
namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

QrSymbolResult Failure(const QString& reason) {
  QrSymbolResult result;
  result.error = QStringLiteral(u"Simbola QR ni bilo mogoče narediti: %1").arg(reason);
  return result;
}

}  // namespace

QrSymbolResult EncodeUpnQrSymbol(const QByteArray& payloadBytes) {
  // Said in Slovenian before the encoder refuses it in its own words.
  if (const auto tooLong = CheckQrPayloadSize(payloadBytes)) {
    QrSymbolResult result;
    result.error = *tooLong;
    return result;
  }
  // One symbol object per call: zint keeps no shared state between them.
  const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) return Failure(QStringLiteral(u"ni pomnilnika"));
  symbol->symbology = BARCODE_UPNQR;
  symbol->input_mode = DATA_MODE;  // raw bytes; eci stays 0, the symbology adds ECI 4
  const int status = ZBarcode_Encode(
      symbol.get(), reinterpret_cast<const unsigned char*>(payloadBytes.constData()),
      int(payloadBytes.size()));
  if (status >= ZINT_ERROR) return Failure(QString::fromUtf8(symbol->errtxt));
  if (symbol->rows != symbol->width || symbol->rows <= 0) {
    return Failure(QStringLiteral(u"simbol ni kvadraten"));
  }

  QrSymbolResult result;
  QrMatrix& matrix = result.matrix;
  matrix.size = symbol->rows;
  matrix.modules.resize(std::size_t(matrix.size) * matrix.size);
  for (int row = 0; row < matrix.size; ++row) {
    for (int column = 0; column < matrix.size; ++column) {
      const unsigned char bits = symbol->encoded_data[row][column >> 3];
      matrix.modules[std::size_t(row) * matrix.size + column] = (bits >> (column & 7)) & 1;
    }
  }
  return result;
}

QrSymbolResult MakeUpnQrSymbol(const PaymentOrder& order) {
  if (const auto amountError = OrderAmountProblem(order.znesek)) {
    QrSymbolResult result;
    result.error = *amountError;
    return result;
  }
  return EncodeUpnQrSymbol(EncodeUpnQrPayload(BuildUpnQrPayload(order)));
}

}  // namespace nalogar
