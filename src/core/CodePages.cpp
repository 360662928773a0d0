/*
 * Converts between bytes and text in a named code page. DecodeCodePage and EncodeCodePage first
 * ask Qt's converters for the name. Only when Qt refuses it do they fall to the system path. On
 * Windows that path maps the name to a code page number and calls the Win32 conversion functions;
 * elsewhere it gives nothing. No state is kept between calls.
 */
#include "core/CodePages.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace nalogar {

#ifdef Q_OS_WIN

namespace {

// Windows' number of a code page Qt's converters name; 0 for an unknown one.
UINT CodePageNumber(const char* name) {
  // Lowered so the comparisons ignore case: "Shift_JIS" and "SHIFT_JIS" both give 932.
  const QByteArray lower = QByteArray(name).toLower();
  if (lower == "utf-8") return CP_UTF8;
  if (lower == "shift_jis") return 932;
  if (lower == "gbk") return 936;
  if (lower == "big5") return 950;
  if (lower == "macintosh") return 10000;
  bool ok = false;
  UINT number = 0;
  if (lower.startsWith("iso-8859-")) {
    // The ISO-8859 parts are numbered 28590 plus their own number: "iso-8859-2" gives 28592.
    number = 28590 + lower.mid(9).toUInt(&ok);
  } else if (lower.startsWith("windows-")) {
    number = lower.mid(8).toUInt(&ok);
  } else if (lower.startsWith("ibm")) {
    number = lower.mid(3).toUInt(&ok);
  }
  // A suffix that does not parse, or a number Windows reports as not installed, gives 0, which
  // both callers take as an unknown name.
  return ok && IsValidCodePage(number) ? number : 0;
}

std::optional<QString> DecodeWithSystem(QByteArrayView bytes, const char* name) {
  const UINT page = CodePageNumber(name);
  if (page == 0) return std::nullopt;
  if (bytes.isEmpty()) return QString();
  // The first call only measures the result in UTF-16 units; the second fills a string of exactly
  // that size.
  const int length = MultiByteToWideChar(page, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  QString text(length, Qt::Uninitialized);
  MultiByteToWideChar(page, 0, bytes.data(), int(bytes.size()),
                      reinterpret_cast<wchar_t*>(text.data()), length);
  return text;
}

std::optional<QByteArray> EncodeWithSystem(QStringView text, const char* name, bool* lossy) {
  // *lossy is written only once the code page is known, so a caller should read it only when bytes
  // come back.
  const UINT page = CodePageNumber(name);
  if (page == 0) return std::nullopt;
  *lossy = false;
  if (text.isEmpty()) return QByteArray();
  // UTF-8 takes neither the flag nor a stand-in, and loses nothing.
  const bool utf8 = page == CP_UTF8;
  // WC_NO_BEST_FIT_CHARS stops Windows from putting a lookalike in place of a missing character.
  // Each such character then becomes "?" and is reported through usedStandIn.
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* standIn = utf8 ? nullptr : "?";
  BOOL usedStandIn = FALSE;
  const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
  const int length =
      WideCharToMultiByte(page, flags, wide, int(text.size()), nullptr, 0, standIn, nullptr);
  QByteArray bytes(length, Qt::Uninitialized);
  WideCharToMultiByte(page, flags, wide, int(text.size()), bytes.data(), length, standIn,
                      utf8 ? nullptr : &usedStandIn);
  *lossy = usedStandIn != FALSE;
  return bytes;
}

}  // namespace

#else

namespace {

std::optional<QString> DecodeWithSystem(QByteArrayView, const char*) { return std::nullopt; }

std::optional<QByteArray> EncodeWithSystem(QStringView, const char*, bool*) { return std::nullopt; }

}  // namespace

#endif

std::optional<QString> DecodeCodePage(QByteArrayView bytes, const char* name,
                                      QStringConverter::Flags flags) {
  QStringDecoder decoder(name, flags);
  if (decoder.isValid()) return decoder.decode(bytes);
  return DecodeWithSystem(bytes, name);
}

std::optional<QByteArray> EncodeCodePage(QStringView text, const char* name, bool* lossy) {
  // Stateless means each call encodes this text alone. hasError then tells whether any character
  // had no byte in the code page.
  QStringEncoder encoder(name, QStringConverter::Flag::Stateless);
  if (!encoder.isValid()) return EncodeWithSystem(text, name, lossy);
  QByteArray bytes = encoder.encode(text);
  *lossy = encoder.hasError();
  return bytes;
}

}  // namespace nalogar
