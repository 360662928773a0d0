#pragma once

#include <QString>

#include "core/FormPart.h"

// One normalisation per kind of field, done before an order is checked and
// printed, the same on every path (the windows, the batch, the CSV import,
// the export command): what a user types or pastes the way a bank writes it
// is understood, and nothing visible is changed.
namespace nalogar {

// A text as it prints and goes into the symbol: composed letters (a "c"
// with a combining caron becomes "č") and no invisible format characters
// (soft hyphens, zero-width blanks, byte-order marks). Control characters
// stay for the check to refuse.
QString NormalizeText(const QString& text);

// An account read from what a user wrote: "SI56 0510 0010 0000 086",
// "05100-1000000086", "051001000000086", or an entry of the OCR windows'
// account list ("051001000000086 (Moje podjetje)").
struct AccountReading {
  QString digits;   // the digits after "SI56", when the text is an account
  QString problem;  // why it is none (letters, more than 15 digits); empty when it is

  bool ok() const { return problem.isEmpty(); }
};
AccountReading ReadAccount(const QString& text);

// "Račun ima 3 cifre, pravilen jih ima 15.": what is said of an account of
// another length than 15 digits.
QString AccountLengthText(qsizetype digits);

// A reference's model or number without the blanks a user groups it with:
// "2025 0001 70" is "2025000170".
QString NormalizeReference(const QString& text);

// Every field of the order part by its kind. An account that cannot be read
// keeps its text, for the check to refuse with its reason.
FormPart NormalizeOrder(FormPart part);

}  // namespace nalogar
