#include "core/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace nalogar {

QByteArray EncodeSingleByte(const QString& text, const char* encoding) {
  QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
  QByteArray bytes = encoder.encode(text);
  if (!encoder.hasError()) return bytes;

  // The converter marks unmappable characters with a SUB control code, which
  // a text may also hold; encode again one code point at a time so each
  // unmappable one becomes exactly one "?".
  QByteArray result;
  result.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    // A fresh converter each time: resetting one drops its code page.
    QStringEncoder single(encoding, QStringConverter::Flag::Stateless);
    const QByteArray one = single.encode(QStringView(text).mid(i, pair ? 2 : 1));
    result += single.hasError() || one.size() != 1 ? QByteArray("?") : one;
    if (pair) ++i;
  }
  return result;
}

QString RestrictToSingleByte(const QString& text, const char* encoding) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  return decoder.decode(EncodeSingleByte(text, encoding));
}

}  // namespace nalogar
