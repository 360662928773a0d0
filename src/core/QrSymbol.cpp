#include "core/QrSymbol.h"

#include <zint.h>

#include <memory>
#include <optional>

#include "core/OrderAmount.h"
#include "core/QrMask.h"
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

// A symbol from zint under mask pattern `pattern` (0-7), or under the mask
// zint chooses itself (-1); the error text where zint refused.
std::optional<QrMatrix> Encode(const QByteArray& payloadBytes, int pattern, QString& error) {
  // One symbol object per call: zint keeps no shared state between them.
  const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) {
    error = QStringLiteral(u"ni pomnilnika");
    return std::nullopt;
  }
  symbol->symbology = BARCODE_UPNQR;
  symbol->input_mode = DATA_MODE;  // raw bytes; eci stays 0, the symbology adds ECI 4
  if (pattern >= 0) symbol->option_3 = (pattern + 1) << 8;
  const int status = ZBarcode_Encode(
      symbol.get(), reinterpret_cast<const unsigned char*>(payloadBytes.constData()),
      int(payloadBytes.size()));
  if (status >= ZINT_ERROR) {
    error = QString::fromUtf8(symbol->errtxt);
    return std::nullopt;
  }
  if (symbol->rows != symbol->width || symbol->rows <= 0) {
    error = QStringLiteral(u"simbol ni kvadraten");
    return std::nullopt;
  }
  QrMatrix matrix;
  matrix.size = symbol->rows;
  matrix.modules.resize(std::size_t(matrix.size) * matrix.size);
  for (int row = 0; row < matrix.size; ++row) {
    for (int column = 0; column < matrix.size; ++column) {
      const unsigned char bits = symbol->encoded_data[row][column >> 3];
      matrix.modules[std::size_t(row) * matrix.size + column] = (bits >> (column & 7)) & 1;
    }
  }
  return matrix;
}

// What each mask makes of a UPN QR symbol, learned once from one symbol
// (any payload serves: every UPN QR symbol has one size and one error
// correction level). Nothing learned where zint refuses.
const MaskForms& UpnQrMaskForms() {
  static const MaskForms forms = [] {
    std::vector<QrMatrix> underEachMask;
    QString error;
    for (int mask = 0; mask < 8; ++mask) {
      std::optional<QrMatrix> symbol = Encode(QByteArrayLiteral("UPNQR"), mask, error);
      if (!symbol) return MaskForms();
      underEachMask.push_back(std::move(*symbol));
    }
    return MaskForms(underEachMask);
  }();
  return forms;
}

}  // namespace

QrSymbolResult EncodeUpnQrSymbol(const QByteArray& payloadBytes) {
  // Said in Slovenian before the encoder refuses it in its own words.
  if (const auto tooLong = CheckQrPayloadSize(payloadBytes)) {
    QrSymbolResult result;
    result.error = *tooLong;
    return result;
  }
  // zint spends nearly all of a symbol's time choosing among the eight
  // masks; under a given mask it is some thirty times quicker. So the
  // symbol is made under the first mask and the mask is chosen here, by
  // zint's own rules, on the other seven forms made from it: the same
  // symbol, bit for bit, as zint would choose.
  QString error;
  std::optional<QrMatrix> first = Encode(payloadBytes, 0, error);
  if (!first) return Failure(error);
  const MaskForms& forms = UpnQrMaskForms();
  std::optional<QrMatrix> symbol =
      forms.fits(*first) ? forms.best(std::move(*first)) : Encode(payloadBytes, -1, error);
  if (!symbol) return Failure(error);
  QrSymbolResult result;
  result.matrix = std::move(*symbol);
  result.payload = payloadBytes;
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
