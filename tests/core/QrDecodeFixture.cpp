/*
 * Renders a QrMatrix as an 8-bit grayscale image, three pixels per module with a four-module white
 * margin, and has zxing-cpp read it as a QR code only. The result is a DecodedQr holding the read
 * bytes, whether an ECI 4 designator is present, and the error-correction level.
 */
#include "QrDecodeFixture.h"

#include <ZXing/ReadBarcode.h>

#include <vector>

namespace nalogar::test {

DecodedQr DecodeQrMatrix(const QrMatrix& matrix) {
  constexpr int kPixels = 3;
  constexpr int kQuiet = 4;
  // For example, a 77-module matrix gives (77 + 2 * 4) * 3 = 255 pixels per side.
  const int side = (matrix.size + 2 * kQuiet) * kPixels;
  std::vector<uint8_t> image(std::size_t(side) * side, 255);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Dividing by kPixels maps a pixel to its module, and subtracting kQuiet makes margin
      // modules negative, so the bounds check leaves them white.
      const int row = y / kPixels - kQuiet;
      const int column = x / kPixels - kQuiet;
      if (row >= 0 && column >= 0 && row < matrix.size && column < matrix.size &&
          matrix.isDark(row, column)) {
        image[std::size_t(y) * side + x] = 0;
      }
    }
  }
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const ZXing::Result result = ZXing::ReadBarcode(
      ZXing::ImageView(image.data(), side, side, ZXing::ImageFormat::Lum), hints);
  DecodedQr decoded;
  decoded.found = result.isValid();
  // On a failed read, bytes and ecLevel stay empty and hasEci4 stays false.
  if (!decoded.found) return decoded;
  const ZXing::ByteArray& bytes = result.bytes();
  decoded.bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  // The ECI protocol form writes an ECI designator as "\" and six digits.
  const ZXing::ByteArray eci = result.bytesECI();
  // The designator may appear anywhere in the ECI form, and is searched for only when the reader
  // reports ECI at all.
  decoded.hasEci4 = result.hasECI() && eci.asString().find("\\000004") != std::string_view::npos;
  const std::wstring level = result.ecLevel();
  decoded.ecLevel = QString::fromStdWString(level);
  return decoded;
}

}  // namespace nalogar::test
