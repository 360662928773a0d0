#include "core/PaymentOrder.h"

#include <algorithm>

namespace nalogar {

bool IsControlCharacter(QChar c) {
  switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

bool HasControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

QString BlankControlCharacters(const QString& text) {
  // Most texts have none: they are returned shared, without a copy.
  if (!HasControlCharacter(text)) return text;
  QString blanked = text;
  for (QChar& c : blanked) {
    if (IsControlCharacter(c)) c = QLatin1Char(' ');
  }
  return blanked;
}

PaymentOrder WithoutControlCharacters(PaymentOrder order) {
  ForEachTextField(order, [](const char*, QString& text) { text = BlankControlCharacters(text); });
  return order;
}

}  // namespace nalogar
