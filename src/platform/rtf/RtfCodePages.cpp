/*
 * Maps RTF charset numbers to Windows code pages and decodes runs of bytes in a code page, keeping
 * one stateless decoder per page once it is made. Decode tries the page asked for, then
 * kDefaultCodePage. For each, it uses Qt's converter first and the system's tables next, and falls
 * back to Latin-1 when nothing works.
 */
#include "platform/rtf/RtfCodePages.h"

#include "core/CodePages.h"

namespace nalogar::rtf {

namespace {

// The name the converter knows a Windows code page by.
QByteArray EncodingName(int codePage) {
  // Example: 852 gives "IBM852" and 1251 gives "windows-1251"; a page not listed gives an empty
  // name, for which no decoder is made.
  switch (codePage) {
    case 437:
    case 850:
    case 852:
    case 866:
      return "IBM" + QByteArray::number(codePage);
    case 932:
      return "Shift_JIS";
    case 936:
      return "GBK";
    case 949:
      return "windows-949";
    case 950:
      return "Big5";
    case 10000:
      return "macintosh";
    case 65001:
      return "UTF-8";
    default:
      if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "windows-" + QByteArray::number(codePage);
      return {};
  }
}

}  // namespace

// Example: charset 238 gives code page 1250.
int CodePageOfCharset(int charset) {
  switch (charset) {
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 254:
      return 437;
    case 255:
      return 850;
    default:
      return 0;  // 0 (ANSI), 1 (default), 2 (symbol) and unknown ones
  }
}

QStringDecoder* CodePageDecoder::DecoderFor(int codePage) {
  // A page's decoder is made once and reused for every later call.
  auto found = m_decoders.find(codePage);
  if (found != m_decoders.end()) return &found->second;
  const QByteArray name = EncodingName(codePage);
  if (name.isEmpty()) return nullptr;
  // Stateless: each call decodes its bytes alone, with nothing carried over from the last call.
  QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) return nullptr;
  return &m_decoders.emplace(codePage, std::move(decoder)).first->second;
}

QString CodePageDecoder::Decode(int codePage, const QByteArray& bytes, bool* unknown) {
  // When neither converter knows the page asked for, unknown is set and the default page is tried
  // next.
  for (const int page : {codePage, kDefaultCodePage}) {
    if (QStringDecoder* decoder = DecoderFor(page)) return decoder->decode(bytes);
    // A Qt without code pages of its own: the system's tables, where it has them.
    if (std::optional<QString> text = DecodeCodePage(bytes, EncodingName(page).constData(),
                                                     QStringConverter::Flag::Stateless))
      return *text;
    // Only ever set to true here, never cleared, so the caller's flag must start false.
    if (unknown) *unknown = true;
  }
  // Latin-1 maps each byte to one character, so this last step cannot fail.
  return QString::fromLatin1(bytes);  // a converter without code pages
}

}  // namespace nalogar::rtf
