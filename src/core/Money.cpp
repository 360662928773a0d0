#include "core/Money.h"

#include <QList>

namespace nalogar {
namespace {

// More integer digits than this could overflow the 64-bit unit count.
constexpr int kMaxIntegerDigits = 14;

bool AllDigits(QStringView text) {
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

// "1.234.567" with separator '.': first group of one to three digits, the
// rest of exactly three.
bool ValidGrouping(QStringView integer, QChar separator) {
  const auto groups = integer.split(separator);
  for (qsizetype i = 0; i < groups.size(); ++i) {
    const qsizetype size = groups[i].size();
    if (i == 0 ? (size < 1 || size > 3) : size != 3) return false;
  }
  return true;
}

// Splits the unsigned text into integer digits (separators removed) and
// fraction digits; false when the separators do not form an amount.
bool SplitAmount(QStringView text, QString& integer, QStringView& fraction) {
  const qsizetype commas = text.count(QLatin1Char(','));
  const qsizetype points = text.count(QLatin1Char('.'));
  QChar decimal;
  QChar group;
  if (commas > 0 && points > 0) {
    const bool commaLast = text.lastIndexOf(QLatin1Char(',')) > text.lastIndexOf(QLatin1Char('.'));
    decimal = commaLast ? QLatin1Char(',') : QLatin1Char('.');
    group = commaLast ? QLatin1Char('.') : QLatin1Char(',');
    if (text.count(decimal) != 1) return false;
  } else if (commas == 1 || points == 1) {
    decimal = commas == 1 ? QLatin1Char(',') : QLatin1Char('.');
  } else if (commas > 1 || points > 1) {
    group = commas > 1 ? QLatin1Char(',') : QLatin1Char('.');
  }

  QStringView integerPart = text;
  fraction = {};
  if (!decimal.isNull()) {
    const qsizetype at = text.indexOf(decimal);
    integerPart = text.left(at);
    fraction = text.mid(at + 1);
  }
  if (!group.isNull() && !ValidGrouping(integerPart, group)) return false;
  integer = integerPart.toString();
  if (!group.isNull()) integer.remove(group);
  if (integer.isEmpty() && fraction.isEmpty()) return false;
  return AllDigits(integer) && AllDigits(fraction);
}

}  // namespace

qint64 Money::cents() const {
  const qint64 half = kUnitsPerCent / 2;
  return m_units >= 0 ? (m_units + half) / kUnitsPerCent : -((-m_units + half) / kUnitsPerCent);
}

QString Money::toCentsText(QChar decimalPoint) const {
  const qint64 c = cents();
  const qint64 magnitude = c < 0 ? -c : c;
  return QStringLiteral("%1%2%3%4")
      .arg(c < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(decimalPoint)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

std::optional<Money> Money::Parse(const QString& text) {
  QStringView rest = QStringView(text).trimmed();
  bool negative = false;
  if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
    negative = rest.front() == QLatin1Char('-');
    rest = rest.mid(1);
  }
  QString integer;
  QStringView fraction;
  if (rest.isEmpty() || !SplitAmount(rest, integer, fraction)) return std::nullopt;

  while (integer.size() > 1 && integer.front() == QLatin1Char('0')) integer.remove(0, 1);
  if (integer.size() > kMaxIntegerDigits) return std::nullopt;
  qint64 units = integer.isEmpty() ? 0 : integer.toLongLong() * kUnitsPerEuro;

  const QString kept = (fraction.left(4).toString() + QStringLiteral("0000")).left(4);
  units += kept.toLongLong();
  if (fraction.size() > 4 && fraction[4] >= QLatin1Char('5')) ++units;
  return Money(negative ? -units : units);
}

}  // namespace nalogar
