/*
 * Collects \pict data and turns it into a QImage with a size for the page. PictureData gathers hex
 * or binary bytes under kMaxBytes, and Reserve marks the picture too big for good once the cap is
 * passed. DecodePicture refuses unsupported formats, oversized data and headers above
 * kMaxPicturePixels before it decodes with Qt's image reader under an allocation limit. ShownSize
 * then converts the file's goal sizes and scales into pixels.
 */
#include "platform/rtf/RtfPicture.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

#include "platform/rtf/RtfLexer.h"

namespace nalogar::rtf {

namespace {

// Widest and highest picture placed, in pixels (about 53 cm): a larger one
// is scaled down, as no page holds it anyway.
constexpr double kMaxShownSize = 2000.0;
constexpr double kTwipsPerPixel = 15.0;  // 1440 twips per inch, 96 pixels per inch

// The size the file asks for, in pixels; the image's own size where it asks
// for none, and keeping the proportions where it gives one side only.
QSizeF ShownSize(const PictureData& picture, const QImage& image) {
  // 3780 dots per metre is 96 per inch. An image with no stored resolution is shown at its pixel
  // size, while one at 7560 (192 dpi) and 200 pixels wide is shown 100 wide.
  const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780.0;
  const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780.0;
  double width = image.width() * 3780.0 / dpmX;
  double height = image.height() * 3780.0 / dpmY;
  const double goalWidth = picture.goalWidth() / kTwipsPerPixel;
  const double goalHeight = picture.goalHeight() / kTwipsPerPixel;
  // With both goals set, the proportions follow the file. With one goal set, the other side keeps
  // the image's ratio: a 400×300 image with a 3000-twip goal width becomes 200×150.
  if (goalWidth > 0 && goalHeight > 0) {
    width = goalWidth;
    height = goalHeight;
  } else if (goalWidth > 0) {
    height = height * goalWidth / width;
    width = goalWidth;
  } else if (goalHeight > 0) {
    width = width * goalHeight / height;
    height = goalHeight;
  }
  // A 0 scale leaves that side unchanged, and 50 halves it.
  if (picture.scaleX() > 0) width = width * picture.scaleX() / 100.0;
  if (picture.scaleY() > 0) height = height * picture.scaleY() / 100.0;
  // One factor shrinks both sides so the proportions hold: 4000×1000 becomes 2000×500. Neither
  // side goes below 1 pixel.
  const double shrink = std::min({1.0, kMaxShownSize / width, kMaxShownSize / height});
  return {std::max(1.0, width * shrink), std::max(1.0, height * shrink)};
}

}  // namespace

bool PictureData::Reserve(qsizetype more) {
  // Once the picture is too big it stays so. Its data is freed and every later append is dropped,
  // so DecodePicture reports it.
  if (m_tooBig) return false;
  if (m_bytes.size() + more > kMaxBytes) {
    m_tooBig = true;
    m_bytes.clear();
    m_bytes.squeeze();
    return false;
  }
  return true;
}

void PictureData::AppendHex(QByteArrayView text) {
  // Half the characters plus one is the most bytes they can yield, counting a nibble pending from
  // the previous call. m_highNibble carries that digit across calls, so a byte split between two
  // text tokens still pairs up. Spaces and other non-hex bytes are skipped.
  if (!Reserve(text.size() / 2 + 1)) return;
  for (const char c : text) {
    const int value = HexDigitValue(c);
    if (value < 0) continue;
    if (m_highNibble < 0) {
      m_highNibble = value;
    } else {
      m_bytes.append(static_cast<char>(m_highNibble * 16 + value));
      m_highNibble = -1;
    }
  }
}

void PictureData::AppendBinary(QByteArrayView bytes) {
  if (Reserve(bytes.size())) m_bytes.append(bytes);
}

DecodedPicture DecodePicture(const PictureData& picture) {
  DecodedPicture result;
  if (picture.format() != PictureData::Format::Png &&
      picture.format() != PictureData::Format::Jpeg) {
    result.problem =
        QStringLiteral("Slika v nepodprti obliki je izpuščena (berejo se PNG in JPEG).");
    return result;
  }
  if (picture.tooBig()) {
    result.problem = QStringLiteral("Prevelika slika je izpuščena.");
    return result;
  }
  // The data is copied because QBuffer needs a non-const QByteArray.
  QByteArray bytes = picture.bytes();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, picture.format() == PictureData::Format::Png ? "png" : "jpeg");
  // size() reads only the header, so a huge declared size is refused before any pixels are
  // allocated. An invalid size goes on to read(), which reports the damage.
  const QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) {
    result.problem = QStringLiteral("Prevelika slika je izpuščena.");
    return result;
  }
  // The limit is in megabytes at 4 bytes per pixel: 40,000,000 × 4 / 1,048,576 truncates to 152,
  // plus 1 gives 153.
  reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    result.problem = QStringLiteral("Poškodovana slika je izpuščena.");
    return result;
  }
  result.size = ShownSize(picture, image);
  result.image = std::move(image);
  return result;
}

}  // namespace nalogar::rtf
