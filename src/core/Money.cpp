#include "core/Money.h"

#include <QList>
#include <QStringList>

#include "core/Formats.h"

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

// The two marks of a written amount: the one before the decimals and the
// one that groups thousands.
struct Marks {
  QChar decimal;
  QChar group;
};

constexpr Marks kCommaDecimals{QLatin1Char(','), QLatin1Char('.')};

Marks MarksFor(QChar decimalSeparator) {
  return decimalSeparator == QLatin1Char('.') ? Marks{QLatin1Char('.'), QLatin1Char(',')}
                                              : kCommaDecimals;
}

// Why "12.500" is refused, offering only the readings an order takes:
// 12,50 (not 1,234, which has a third decimal) and 12.500,00; none for a
// negative amount, which no order takes whichever it means. The marks are
// the user's: where the decimals follow a point, "12,500" is the one.
QString Ambiguous(const QString& original, QStringView integer, QStringView fraction, Marks marks) {
  QStringList readings;
  if (!original.startsWith(QLatin1Char('-'))) {
    if (fraction.back() == QLatin1Char('0'))
      readings << integer.toString() + marks.decimal + fraction.left(2).toString();
    readings << integer.toString() + marks.group + fraction.toString() + marks.decimal +
                    QStringLiteral("00");
  }
  QString text = QStringLiteral(u"Znesek \"%1\" je dvoumen").arg(original);
  if (readings.size() == 2)
    text += QStringLiteral(u": lahko pomeni %1 ali %2.").arg(readings[0], readings[1]);
  else if (readings.size() == 1)
    text += QStringLiteral(u": če pomeni %1, ga tako tudi pišite.").arg(readings[0]);
  else
    text += QLatin1Char('.');
  return text + (marks.decimal == QLatin1Char(',') ? QStringLiteral(u" Decimalke ločite z vejico.")
                                                   : QStringLiteral(u" Decimalke ločite s piko."));
}

QString NotAnAmount(const QString& text, Marks marks) {
  const QString example = QStringLiteral("1") + marks.group + QStringLiteral("234") +
                          marks.decimal + QStringLiteral("56");
  return QStringLiteral(u"\"%1\" ni znesek (pišite na primer %2).")
      .arg(ValueInMessage(text), example);
}

// The digits of an amount: the integer part without its grouping marks and
// the fraction. Empty problem when the marks form an amount.
struct SplitText {
  QString integer;
  QStringView fraction;
  QString problem;
};

SplitText SplitAmount(QStringView text, Marks marks, LoneDot loneGroup, const QString& original) {
  SplitText split;
  const qsizetype decimals = text.count(marks.decimal);
  const qsizetype groups = text.count(marks.group);
  QStringView integerPart = text;
  bool grouped = false;
  if (decimals > 1) {
    split.problem = NotAnAmount(original, marks);
    return split;
  }
  if (decimals == 1) {
    const qsizetype at = text.indexOf(marks.decimal);
    integerPart = text.left(at);
    split.fraction = text.mid(at + 1);
    grouped = groups > 0;
  } else if (groups == 1) {
    const qsizetype at = text.indexOf(marks.group);
    integerPart = text.left(at);
    split.fraction = text.mid(at + 1);
    // "12.500" reads as 12,5 or as 12.500,00; "1234.5" and "0.500" only one way.
    const bool couldGroup = split.fraction.size() == 3 && !integerPart.isEmpty() &&
                            integerPart.size() <= 3 && integerPart.front() != QLatin1Char('0') &&
                            AllDigits(integerPart) && AllDigits(split.fraction);
    if (couldGroup && loneGroup == LoneDot::Ambiguous) {
      split.problem = Ambiguous(original, integerPart, split.fraction, marks);
      return split;
    }
  } else if (groups > 1) {
    grouped = true;
  }
  if (grouped &&
      (split.fraction.contains(marks.group) || !ValidGrouping(integerPart, marks.group))) {
    split.problem = NotAnAmount(original, marks);
    return split;
  }
  split.integer = integerPart.toString();
  if (grouped) split.integer.remove(marks.group);
  if ((split.integer.isEmpty() && split.fraction.isEmpty()) || !AllDigits(split.integer) ||
      !AllDigits(split.fraction))
    split.problem = NotAnAmount(original, marks);
  return split;
}

MoneyReading ReadAmount(const QString& text, Marks marks, LoneDot loneGroup) {
  const QString shown = text.trimmed();
  QStringView rest = shown;
  bool negative = false;
  if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
    negative = rest.front() == QLatin1Char('-');
    rest = rest.mid(1);
  }
  if (shown.isEmpty()) return {std::nullopt, QStringLiteral(u"Znesek ni vpisan.")};
  if (rest.isEmpty()) return {std::nullopt, NotAnAmount(shown, marks)};
  SplitText split = SplitAmount(rest, marks, loneGroup, shown);
  if (!split.problem.isEmpty()) return {std::nullopt, split.problem};

  QString& integer = split.integer;
  while (integer.size() > 1 && integer.front() == QLatin1Char('0')) integer.remove(0, 1);
  if (integer.size() > kMaxIntegerDigits)
    return {std::nullopt, QStringLiteral(u"Znesek \"%1\" je prevelik.").arg(ValueInMessage(shown))};
  qint64 units = integer.isEmpty() ? 0 : integer.toLongLong() * Money::kUnitsPerEuro;

  QStringView fraction = split.fraction;
  // Zeros past the fourth decimal change nothing; any other digit there
  // would have to be rounded away.
  while (fraction.size() > 4 && fraction.back() == QLatin1Char('0')) fraction.chop(1);
  if (fraction.size() > 4)
    return {std::nullopt,
            QStringLiteral(u"Znesek \"%1\" ima več kot dve decimalki.").arg(ValueInMessage(shown))};
  const QString kept = (fraction.toString() + QStringLiteral("0000")).left(4);
  units += kept.toLongLong();
  return {Money::FromUnits(negative ? -units : units), {}};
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

MoneyReading Money::Read(const QString& text, LoneDot loneDot) {
  return ReadAmount(text, kCommaDecimals, loneDot);
}

MoneyReading Money::ReadWithSeparator(const QString& text, QChar decimalSeparator) {
  return ReadAmount(text, MarksFor(decimalSeparator), LoneDot::Ambiguous);
}

std::optional<Money> Money::Parse(const QString& text, LoneDot loneDot) {
  return Read(text, loneDot).amount;
}

}  // namespace nalogar
