#include "core/TextEncoding.h"

#include "core/CodePages.h"

#include <optional>

namespace nalogar {

namespace {

// One character (or surrogate pair) in the code page; nothing when the code
// page has no single byte for it.
std::optional<QByteArray> EncodeOne(QStringView one, const char* encoding) {
  bool lossy = false;
  std::optional<QByteArray> bytes = EncodeCodePage(one, encoding, &lossy);
  if (!bytes || lossy || bytes->size() != 1) return std::nullopt;
  return bytes;
}

}  // namespace

QByteArray EncodeSingleByte(const QString& text, const char* encoding) {
  bool lossy = false;
  if (std::optional<QByteArray> bytes = EncodeCodePage(text, encoding, &lossy);
      bytes && !lossy && bytes->size() == text.size())
    return *bytes;

  // The converter marks unmappable characters with a SUB control code, which
  // a text may also hold; encode again one code point at a time so each
  // unmappable one becomes exactly one "?".
  QByteArray result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    result += EncodeOne(QStringView(text).mid(i, pair ? 2 : 1), encoding).value_or("?");
    if (pair) ++i;
  }
  return result;
}

QString RestrictToSingleByte(const QString& text, const char* encoding) {
  return DecodeCodePage(EncodeSingleByte(text, encoding), encoding,
                        QStringConverter::Flag::Stateless)
      .value_or(QString());
}

}  // namespace nalogar
