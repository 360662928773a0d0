#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>

namespace nalogar::rtf {

// Code page of the \ansi, \mac, \pc and \pca declarations and of most files.
constexpr int kDefaultCodePage = 1252;

// The Windows code page a font's \fcharsetN declares, or 0 when the charset
// means "the document's code page".
int CodePageOfCharset(int charset);

// Decodes bytes of Windows code pages, one decoder kept per page.
class CodePageDecoder {
 public:
  // Decodes `bytes` in `codePage`. An unknown page decodes as 1252 and sets
  // *unknown, so the caller can say so.
  QString Decode(int codePage, const QByteArray& bytes, bool* unknown);

 private:
  QStringDecoder* DecoderFor(int codePage);

  std::map<int, QStringDecoder> m_decoders;
};

}  // namespace nalogar::rtf
