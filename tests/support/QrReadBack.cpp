#include "support/QrReadBack.h"

#include <ZXing/ReadBarcode.h>

#include <vector>

namespace nalogar::test {

DecodedQr DecodeQrMatrix(const QrMatrix& matrix) {
  constexpr int kPixels = 3;
  constexpr int kQuiet = 4;
  const int side = (matrix.size + 2 * kQuiet) * kPixels;
  std::vector<uint8_t> image(std::size_t(side) * side, 255);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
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
  if (!decoded.found) return decoded;
  const ZXing::ByteArray& bytes = result.bytes();
  decoded.bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  // The ECI protocol form writes an ECI designator as "\" and six digits.
  const ZXing::ByteArray eci = result.bytesECI();
  decoded.hasEci4 = result.hasECI() && eci.asString().find("\\000004") != std::string_view::npos;
  const std::wstring level = result.ecLevel();
  decoded.ecLevel = QString::fromStdWString(level);
  return decoded;
}

FoundQr FindQrOnPage(const QImage& picture, int dpi) {
  const QImage page = picture.convertToFormat(QImage::Format_Grayscale8);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const ZXing::Result result =
      ZXing::ReadBarcode({page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                          int(page.bytesPerLine())},
                         hints);
  FoundQr found;
  found.found = result.isValid();
  if (!found.found) return found;
  found.bytes = QByteArray(reinterpret_cast<const char*>(result.bytes().data()),
                           qsizetype(result.bytes().size()));
  const auto corner = result.position().topLeft();
  found.leftMm = corner.x * 25.4 / dpi;
  found.topMm = corner.y * 25.4 / dpi;
  return found;
}

QrMatrix MatrixOf(const report::ModuleMatrix& modules) {
  QrMatrix matrix;
  matrix.size = modules.width();
  for (int row = 0; row < modules.height(); ++row)
    for (int column = 0; column < modules.width(); ++column)
      matrix.modules.push_back(modules.isDark(row, column) ? 1 : 0);
  return matrix;
}

}  // namespace nalogar::test
