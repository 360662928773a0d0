#include "core/CheckDigits.h"

namespace nalogar {

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiCapital(QChar c) { return c >= u'A' && c <= u'Z'; }

// The remainder modulo 97 of the number the text stands for, each letter
// written as two digits (A = 10); -1 when it holds anything else.
int Mod97(const QString& text) {
  int remainder = 0;
  for (QChar c : text) {
    if (IsAsciiDigit(c)) {
      remainder = (remainder * 10 + (c.unicode() - u'0')) % 97;
    } else if (IsAsciiCapital(c)) {
      remainder = (remainder * 100 + (c.unicode() - u'A' + 10)) % 97;
    } else {
      return -1;
    }
  }
  return remainder;
}

// The ISO 7064 check both standards share: the first four characters moved
// to the end, the whole modulo 97 is 1.
bool PassesMod97(const QString& text) { return Mod97(text.mid(4) + text.left(4)) == 1; }

bool HasCheckDigitsAt2(const QString& text) {
  return IsAsciiDigit(text[2]) && IsAsciiDigit(text[3]);
}

}  // namespace

bool IsValidIban(const QString& iban) {
  if (iban.size() < 5 || iban.size() > 34) return false;
  if (!IsAsciiCapital(iban[0]) || !IsAsciiCapital(iban[1]) || !HasCheckDigitsAt2(iban))
    return false;
  return PassesMod97(iban);
}

bool IsValidCreditorReference(const QString& reference) {
  if (reference.size() < 5 || reference.size() > 25) return false;
  if (!reference.startsWith(QLatin1String("RF")) || !HasCheckDigitsAt2(reference)) return false;
  return PassesMod97(reference);
}

int Mod11CheckDigit(const QString& digits) {
  if (digits.isEmpty()) return -1;
  int sum = 0;
  int weight = 2;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (!IsAsciiDigit(digits[i])) return -1;
    sum += (digits[i].unicode() - u'0') * weight++;
  }
  const int check = 11 - sum % 11;
  return check >= 10 ? 0 : check;
}

bool HasMod11CheckDigit(const QString& digits) {
  if (digits.size() < 2 || !IsAsciiDigit(digits.back())) return false;
  const int check = Mod11CheckDigit(digits.left(digits.size() - 1));
  return check >= 0 && digits.back().unicode() - u'0' == check;
}

}  // namespace nalogar
