#pragma once

#include <QDate>
#include <QString>

#include "core/Money.h"

namespace nalogar {

// Display form of an account: "SI56 0560 0000 0012 345". Missing digits give
// shorter or empty groups (all four blanks stay); past the 15th they are
// dropped; an empty input gives an empty result.
QString FormatIban(const QString& digits);

// True when every character is 0 to 9; true for an empty text.
bool IsDigitsOnly(const QString& text);

// The decimal digits of value, padded on the left with zeros to at least
// width digits; a longer number is not cut. A negative value gets its "-"
// in front of the padded digits.
QString ZeroPad(qint64 value, int width);

// An amount as the screens and forms show it, in whole cents with two
// decimals and the Slovenian separators whatever the system's number format
// (the forms are Slovenian): "1.234,56", "-0,05".
QString FormatAmount(Money amount);

// An amount as exactly as it is held, for messages about it: grouped like
// FormatAmount, with every decimal that is not zero and at least two
// ("1.000,00", "1,005").
QString FormatExactAmount(Money amount);

// The amount as the QR forms print it: "***" and FormatAmount. Empty for
// zero, because a zero amount leaves its boxes blank.
QString FormatPrintedAmount(Money amount);

// A value someone typed, pasted or read from a file, as a message quotes
// it: a long one is cut after its first 40 characters and ends in "…", so
// the message still fits its window and says what is wrong.
QString ValueInMessage(const QString& text);

// "dd.mm.yyyy" whatever the regional date format; empty for an invalid date.
QString FormatPrintedDate(const QDate& date);

}  // namespace nalogar
