#include "platform/qr/QrReadBack.h"

#if NALOGAR_SYMBOL_READER
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace nalogar {

#if NALOGAR_SYMBOL_READER

bool HaveSymbolReader() { return true; }

namespace {

std::optional<QByteArray> Read(const std::uint8_t* grey, int width, int height, int stride,
                               const ZXing::DecodeHints& hints) {
  const ZXing::Result result =
      ZXing::ReadBarcode({grey, width, height, ZXing::ImageFormat::Lum, stride}, hints);
  if (!result.isValid()) return std::nullopt;
  const ZXing::ByteArray& bytes = result.bytes();
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// The eight grey pixels of each byte of a one-bit picture, the highest bit
// first, in the picture's two shades.
using EightPixels = std::array<std::array<std::uint8_t, 8>, 256>;

EightPixels PixelsOfBytes(std::uint8_t shade0, std::uint8_t shade1) {
  EightPixels eight{};
  for (int byte = 0; byte < 256; ++byte)
    for (int bit = 0; bit < 8; ++bit) eight[byte][bit] = (byte >> (7 - bit)) & 1 ? shade1 : shade0;
  return eight;
}

std::optional<QByteArray> Read(const QImage& picture, const ZXing::DecodeHints& hints) {
  if (picture.isNull()) return std::nullopt;
  // A picture of one bit per pixel, as symbols are drawn, is turned grey
  // here by its own colours: Qt's conversion takes a long way round.
  if (picture.format() == QImage::Format_Mono) {
    const std::uint8_t shade0 = std::uint8_t(qGray(picture.color(0)));
    const std::uint8_t shade1 = std::uint8_t(qGray(picture.color(1)));
    // Symbols are drawn black on white: that table is made once.
    static const EightPixels kBlackOnWhite = PixelsOfBytes(0, 255);
    EightPixels other;
    const EightPixels* eight = &kBlackOnWhite;
    if (shade0 != 0 || shade1 != 255) eight = &(other = PixelsOfBytes(shade0, shade1));
    // Each row rounded up to whole bytes: the last byte's spare pixels are
    // written and left outside the rows the reader is told of.
    const int width = picture.width();
    const std::size_t stride = (std::size_t(width) + 7) & ~std::size_t(7);
    std::vector<std::uint8_t> grey(stride * std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
      const uchar* bits = picture.constScanLine(y);
      std::uint8_t* out = grey.data() + std::size_t(y) * stride;
      for (std::size_t x = 0; x < stride; x += 8)
        std::memcpy(out + x, (*eight)[bits[x >> 3]].data(), 8);
    }
    return Read(grey.data(), width, picture.height(), int(stride), hints);
  }
  const QImage grey = picture.format() == QImage::Format_Grayscale8
                          ? picture
                          : picture.convertToFormat(QImage::Format_Grayscale8);
  return Read(grey.constBits(), grey.width(), grey.height(), int(grey.bytesPerLine()), hints);
}

}  // namespace

std::optional<QByteArray> ReadDrawnSymbol(const QImage& picture) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setIsPure(true);
  hints.setTryRotate(false);
  hints.setTryHarder(false);
  // Every pixel is black or white already.
  hints.setBinarizer(ZXing::Binarizer::BoolCast);
  return Read(picture, hints);
}

std::optional<QByteArray> ReadScannedSymbol(const QImage& area) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryRotate(false);
  return Read(area, hints);
}

#else

bool HaveSymbolReader() { return false; }
std::optional<QByteArray> ReadDrawnSymbol(const QImage&) { return std::nullopt; }
std::optional<QByteArray> ReadScannedSymbol(const QImage&) { return std::nullopt; }

#endif

}  // namespace nalogar
