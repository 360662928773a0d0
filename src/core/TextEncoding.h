#pragma once

#include <QByteArray>
#include <QString>

namespace nalogar {

// The text in a single-byte code page known to Qt's converters ("ISO-8859-2",
// "windows-1250"). Every character the code page cannot hold becomes one
// "?" (one per character, also for characters outside the BMP), so the byte
// count always equals the character count.
QByteArray EncodeSingleByte(const QString& text, const char* encoding);

// The same text with every character the code page cannot hold replaced by
// "?": what a reader of EncodeSingleByte's bytes gets back.
QString RestrictToSingleByte(const QString& text, const char* encoding);

inline constexpr const char* kIso88592 = "ISO-8859-2";

}  // namespace nalogar
