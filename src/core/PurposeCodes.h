#pragma once

#include <QString>
#include <QStringList>

namespace nalogar {

inline constexpr int kPurposeCodeCount = 126;
// "PRCP - Plačilo izdatka", the item a new order starts with.
inline constexpr int kDefaultPurposeCodeIndex = 98;

// The purpose-code drop-down's items in their fixed order: a four-character
// code, " - " and a Slovenian description.
const QStringList& PurposeCodes();

// The code that counts: the first four characters of the purpose-code field
// (fewer when it is shorter) with a to z upper-cased, all else unchanged.
QString EffectivePurposeCode(const QString& kodanamena);

// True when code is exactly (case-sensitively) one of the table's codes.
bool IsValidPurposeCode(const QString& code);

// Which order of a sheet a message is about; sheets with one order use Whole.
enum class OrderPart { Whole, Top, Middle, Bottom };

// "Napačna koda namena, prosimo preverite." and its variants naming the part.
QString PurposeCodeErrorText(OrderPart part = OrderPart::Whole);

}  // namespace nalogar
