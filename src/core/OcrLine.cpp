/*
 * Builds the segments of an OCR form's machine-readable line from the reference number, the
 * account text and the amount. It also checks that an SI12 reference fits that line. Only an exact
 * "SI12" model triggers the check.
 */
#include "core/OcrLine.h"

#include "core/Formats.h"

namespace nalogar {

namespace {

constexpr int kReferenceDigits = 13;
constexpr int kAmountDigits = 11;

}  // namespace

bool HasOcrModel(const QString& ref1) { return ref1 == QLatin1String(kOcrModel); }

QString OcrAmountText(Money amount) { return amount.toCentsText(QLatin1Char(',')); }

OcrLine BuildOcrLine(const QString& reference, const QString& account, Money amount) {
  QString cents = OcrAmountText(amount);
  // "1234,56" becomes the cent count "123456", padded to "00000123456n".
  cents.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
  // With account "012340123456789", the account segment is "0123456789m" and the bank segment is
  // "01234000l".
  return {reference.rightJustified(kReferenceDigits, QLatin1Char('0')) + QLatin1Char('l'),
          account.mid(5, 10) + QLatin1Char('m'),
          cents.rightJustified(kAmountDigits, QLatin1Char('0')) + QLatin1Char('n'),
          account.left(5) + QStringLiteral("000l"), QStringLiteral("56m")};
}

std::optional<QString> OcrReferenceProblem(const QString& ref1, const QString& ref2) {
  if (!HasOcrModel(ref1)) return std::nullopt;
  if (ref2.size() > kReferenceDigits)
    return QStringLiteral(u"Referenca po modelu SI12 lahko ima največ 13 cifer.");
  if (!IsDigitsOnly(ref2)) return QStringLiteral(u"Referenca po modelu SI12 lahko ima samo cifre.");
  return std::nullopt;
}

}  // namespace nalogar
