#include "core/Money.h"

#include <QStringList>

namespace nalogar {

qint64 Money::cents() const {
  const qint64 half = kUnitsPerCent / 2;
  return m_units >= 0 ? (m_units + half) / kUnitsPerCent : -((-m_units + half) / kUnitsPerCent);
}

std::optional<Money> Money::Parse(const QString& text) {
  // Placeholder until the full parser lands: plain digits with an optional
  // decimal comma or point.
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const QStringList parts = t.split(QLatin1Char('.'));
  if (parts.size() > 2 || parts.value(0).isEmpty()) return std::nullopt;
  const qint64 euros = parts[0].toLongLong(&ok);
  if (!ok) return std::nullopt;
  qint64 fraction = 0;
  if (parts.size() == 2) {
    const QString digits = (parts[1] + "0000").left(4);
    fraction = digits.toLongLong(&ok);
    if (!ok) return std::nullopt;
  }
  return Money(euros * kUnitsPerEuro + (euros < 0 ? -fraction : fraction));
}

}  // namespace nalogar
