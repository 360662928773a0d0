#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace nalogar {

// How a single dot followed by exactly three digits ("12.500") is read. In a
// Slovenian text it could group thousands or be a decimal point, so it is
// refused; where the writer is known to use a decimal point (a number of a
// JSON file, a CSV file written with the locale's point) it is the point.
enum class LoneDot { Ambiguous, DecimalPoint };

// An amount read from text, or the Slovenian message why it is none.
struct MoneyReading;

// An exact amount of euro: a 64-bit count of ten-thousandths of a euro.
// No floating point is used on the way from the entry field to the paper.
class Money {
 public:
  static constexpr qint64 kUnitsPerEuro = 10000;
  static constexpr qint64 kUnitsPerCent = 100;

  constexpr Money() = default;
  static constexpr Money FromUnits(qint64 units) { return Money(units); }
  static constexpr Money FromCents(qint64 cents) { return Money(cents * kUnitsPerCent); }

  // Reads "1.234,56", "1234,56", "1.234.567", "12", "-3,5" and "1234.56":
  // the comma is the decimal separator and dots group thousands by three; a
  // single dot that cannot be grouping ("1234.56", "12.5") is the decimal
  // point. "12.500" is refused as ambiguous unless loneDot says otherwise.
  // Text that is not an amount or is too large to hold is refused too, and
  // so is one with more decimals than an amount holds: nothing is rounded.
  static MoneyReading Read(const QString& text, LoneDot loneDot = LoneDot::Ambiguous);
  // Reads an amount written where `decimalSeparator` ("," or ".") separates
  // the decimals: with ",", as Read does; with ".", the roles of the two
  // marks swap, so "1,234.56", "1234.56" and "12,5" read, and "12,500" is
  // refused as ambiguous. Either way nothing is read with the wrong mark.
  static MoneyReading ReadWithSeparator(const QString& text, QChar decimalSeparator);
  // The same without the reason.
  static std::optional<Money> Parse(const QString& text, LoneDot loneDot = LoneDot::Ambiguous);

  constexpr qint64 units() const { return m_units; }
  // Whole cents, rounded half away from zero.
  qint64 cents() const;
  constexpr bool isZero() const { return m_units == 0; }
  constexpr bool isNegative() const { return m_units < 0; }

  // Whole cents with two decimals and no grouping, e.g. "-1234,56"; for
  // files and fields, not for print (see FormatPrintedAmount).
  QString toCentsText(QChar decimalPoint = QLatin1Char(',')) const;

  friend constexpr Money operator+(Money a, Money b) { return Money(a.m_units + b.m_units); }
  friend constexpr Money operator-(Money a, Money b) { return Money(a.m_units - b.m_units); }

  friend constexpr bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
  friend constexpr auto operator<=>(Money a, Money b) { return a.m_units <=> b.m_units; }

 private:
  constexpr explicit Money(qint64 units) : m_units(units) {}
  qint64 m_units = 0;
};

struct MoneyReading {
  std::optional<Money> amount;
  QString problem;  // empty when amount is set
};

}  // namespace nalogar
