#pragma once

#include <QString>

#include <optional>

#include "core/Money.h"

// The one rule for the amount of an order, on every form and every path:
// whole cents (an amount is never rounded), not negative, and at most the
// eleven digits of cents that the forms' amount boxes, the OCR line and the
// UPN QR symbol have room for.
namespace nalogar {

inline constexpr qint64 kMaxOrderAmountCents = 99'999'999'999;

// Nothing when the amount may stand on an order; otherwise the Slovenian
// message, naming the amount.
std::optional<QString> OrderAmountProblem(Money amount);

// Reads an amount as a user or a file writes it (Money::Read) and holds it
// to the rule; the messages name the text as it was written.
MoneyReading ReadOrderAmount(const QString& text, LoneDot loneDot = LoneDot::Ambiguous);

}  // namespace nalogar
