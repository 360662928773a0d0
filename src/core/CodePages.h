#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringView>

#include <optional>

namespace nalogar {

// Text in a code page, by the names Qt's converters use ("ISO-8859-2",
// "windows-1250", "IBM852", "Shift_JIS"): through Qt's converter where it
// knows the code page, else through Windows' own tables, since Qt knows code
// pages only through ICU and the Windows program's Qt is built without it.
// Nothing for a name neither knows.

// The bytes as text, decoded with `flags`; bytes the code page leaves
// undefined become what the converter makes of them.
std::optional<QString> DecodeCodePage(QByteArrayView bytes, const char* name,
                                      QStringConverter::Flags flags);

// The text as bytes; *lossy says whether any character had no byte of its
// own.
std::optional<QByteArray> EncodeCodePage(QStringView text, const char* name, bool* lossy);

}  // namespace nalogar
