/*
 * Holds an order amount to one rule, whether it comes as a Money value or as text. Problem takes
 * the text to name, so its messages show either the formatted amount or what the user wrote.
 */
#include "core/OrderAmount.h"

#include "core/Formats.h"

namespace nalogar {

namespace {

std::optional<QString> Problem(Money amount, const QString& shown) {
  if (amount.isNegative()) return QStringLiteral(u"Znesek \"%1\" je negativen.").arg(shown);
  // 12,345 EUR is 123450 units; 123450 % 100 is 50, so it is refused rather than rounded.
  if (amount.units() % Money::kUnitsPerCent != 0)
    return QStringLiteral(u"Znesek \"%1\" ima več kot dve decimalki.").arg(shown);
  if (amount.units() / Money::kUnitsPerCent > kMaxOrderAmountCents)
    return QStringLiteral(u"Znesek \"%1\" je prevelik: nalog nosi največ 999.999.999,99 EUR.")
        .arg(shown);
  return std::nullopt;
}

}  // namespace

std::optional<QString> OrderAmountProblem(Money amount) {
  return Problem(amount, FormatExactAmount(amount));
}

MoneyReading ReadOrderAmount(const QString& text, LoneDot loneDot) {
  MoneyReading reading = Money::Read(text, loneDot);
  // A text that is not an amount keeps Money::Read's own reason.
  if (!reading.amount) return reading;
  if (std::optional<QString> problem = Problem(*reading.amount, text.trimmed()))
    return {std::nullopt, *problem};
  return reading;
}

}  // namespace nalogar
