#pragma once

#include <QString>

// The check digits that catch one wrong or two swapped characters in the
// numbers of a payment order. Each function takes the number without blanks.
namespace nalogar {

// An IBAN: two letters, two check digits and up to 30 letters and digits,
// whose remainder modulo 97 is 1 when the first four are moved to the end
// and every letter becomes a number (A = 10 ... Z = 35).
bool IsValidIban(const QString& iban);

// A creditor reference: "RF", two check digits and up to 21 letters and
// digits, checked modulo 97 the same way.
bool IsValidCreditorReference(const QString& reference);

// A number of digits whose last digit is its modulo 11 check digit: the
// other digits are weighted 2, 3, 4 ... from the right, and the check digit
// is 11 less the remainder of their sum, or 0 where that gives 10 or 11.
// False for an empty text, one digit, or a text with anything but digits.
bool HasMod11CheckDigit(const QString& digits);

// The modulo 11 check digit of a number of digits (0 to 9): what
// HasMod11CheckDigit expects after them. -1 for an empty text or one with
// anything but digits.
int Mod11CheckDigit(const QString& digits);

}  // namespace nalogar
