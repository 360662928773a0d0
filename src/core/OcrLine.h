#pragma once

#include <QString>

#include <optional>

#include "core/Money.h"
#include "core/PurposeCodes.h"

namespace nalogar {

// The only reference model the OCR line is printed for.
inline constexpr char kOcrModel[] = "SI12";

// True when the recipient's reference model is exactly "SI12" (case and
// blanks count): only such orders get an OCR line, and only their numbers
// are checked.
bool HasOcrModel(const QString& ref1);

// The amount as the OCR forms print it: two decimals, a decimal comma and no
// thousands separator ("1234,56"); the program writes amounts the Slovenian
// way whatever the system's number format is.
QString OcrAmountText(Money amount);

// The machine-readable line at the bottom of an OCR form, left to right.
struct OcrLine {
  QString reference;  // the number padded to 13 digits, then "l"
  QString account;    // characters 6 to 15 of the account text, then "m"
  QString amount;     // the amount in cents padded to 11 digits, then "n"
  QString bank;       // characters 1 to 5 of the account text, "000", then "l"
  QString closing;    // always "56m"

  friend bool operator==(const OcrLine&, const OcrLine&) = default;
};

// The line's segments for a recipient reference number, the recipient's
// account text as the window holds it ("012340123456789" or
// "012340123456789 (Moje podjetje)") and the amount. Nothing is checked or
// computed: a short account gives short segments, a long number or amount is
// not cut.
OcrLine BuildOcrLine(const QString& reference, const QString& account, Money amount);

// What is wrong with an SI12 reference for the OCR line: more than 13
// characters, or anything but digits (an empty number passes). Other models
// pass.
std::optional<QString> OcrReferenceProblem(const QString& ref1, const QString& ref2);

}  // namespace nalogar
