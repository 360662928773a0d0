#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace nalogar {

// Qt's converters know the code pages ("ISO-8859-2", "windows-1250",
// "IBM852", "Shift_JIS") only through ICU. The Windows program's Qt is built
// without it, so there Windows' own code page tables stand in; these two do
// that, by the names Qt's converters use. Elsewhere, and for a name Windows
// does not know, they give nothing.

// The bytes as text; bytes the code page leaves undefined become what
// Windows makes of them.
std::optional<QString> DecodeCodePage(QByteArrayView bytes, const char* name);

// The text as bytes; *lossy says whether any character had no byte of its own
// and became "?".
std::optional<QByteArray> EncodeCodePage(QStringView text, const char* name, bool* lossy);

}  // namespace nalogar
