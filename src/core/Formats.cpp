#include "core/Formats.h"

namespace nalogar {

QString FormatIban(const QString& digits) {
  if (digits.isEmpty()) return {};
  return QStringLiteral("SI56 %1 %2 %3 %4")
      .arg(digits.mid(0, 4), digits.mid(4, 4), digits.mid(8, 4), digits.mid(12, 3));
}

bool IsDigitsOnly(const QString& text) {
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

QString ZeroPad(qint64 value, int width) {
  // Through the unsigned magnitude so the smallest 64-bit value has one too.
  const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : quint64(value);
  const QString digits = QString::number(magnitude).rightJustified(width, QLatin1Char('0'));
  return value < 0 ? QStringLiteral("-") + digits : digits;
}

namespace {

// A count of `perEuro` parts of a euro, grouped by thousands, with
// `decimals` digits after the comma.
QString Grouped(qint64 count, qint64 perEuro, int decimals) {
  const quint64 magnitude = count < 0 ? 0 - static_cast<quint64>(count) : quint64(count);
  QString euros = QString::number(magnitude / quint64(perEuro));
  for (qsizetype at = euros.size() - 3; at > 0; at -= 3) euros.insert(at, QLatin1Char('.'));
  return QStringLiteral("%1%2,%3")
      .arg(count < 0 ? QStringLiteral("-") : QString(), euros)
      .arg(magnitude % quint64(perEuro), decimals, 10, QLatin1Char('0'));
}

}  // namespace

QString FormatAmount(Money amount) { return Grouped(amount.cents(), 100, 2); }

QString FormatExactAmount(Money amount) {
  if (amount.units() % Money::kUnitsPerCent == 0) return FormatAmount(amount);
  QString text = Grouped(amount.units(), Money::kUnitsPerEuro, 4);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  return text;
}

QString FormatPrintedAmount(Money amount) {
  if (amount.cents() == 0) return {};
  return QStringLiteral("***") + FormatAmount(amount);
}

QString ValueInMessage(const QString& text) {
  constexpr qsizetype kShown = 40;
  if (text.size() <= kShown + 1) return text;
  qsizetype cut = kShown;
  // A letter outside the basic plane is two halves: never one of them.
  if (text.at(cut - 1).isHighSurrogate()) --cut;
  return text.left(cut) + QChar(0x2026);
}

QString FormatPrintedDate(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

}  // namespace nalogar
