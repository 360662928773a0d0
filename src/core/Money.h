#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace nalogar {

// An exact amount of euro: a 64-bit count of ten-thousandths of a euro.
// No floating point is used on the way from the entry field to the paper.
class Money {
 public:
  static constexpr qint64 kUnitsPerEuro = 10000;
  static constexpr qint64 kUnitsPerCent = 100;

  constexpr Money() = default;
  static constexpr Money FromUnits(qint64 units) { return Money(units); }
  static constexpr Money FromCents(qint64 cents) { return Money(cents * kUnitsPerCent); }

  // Reads "1.234,56", "1234,56", "1234.56", "1,234.56", "1.234.567", "12",
  // "-3,5" and the like; nothing (std::nullopt) for text that is not an
  // amount or is too large to hold. A separator that occurs once and alone is
  // the decimal one (so "1.234" is one euro and 234 thousandths); a separator
  // that repeats, or precedes the other one, groups thousands by three.
  // Digits past the fourth decimal are rounded half away from zero.
  static std::optional<Money> Parse(const QString& text);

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

}  // namespace nalogar
