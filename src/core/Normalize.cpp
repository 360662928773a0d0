/*
 * Turns what a user types or pastes into the form that is checked and printed. Texts are composed
 * and lose invisible format characters, accounts lose blanks, dashes, format characters and an
 * "SI56" prefix, and references lose blanks. NormalizeOrder runs these on every field of an order
 * part. ReadAccount refuses only non-digits and more than 15 digits, so a shorter account, or an
 * empty one, reads as ok here.
 */
#include "core/Normalize.h"

#include <QStringView>

#include "core/Formats.h"

namespace nalogar {

namespace {

constexpr int kAccountDigits = 15;

bool IsDash(QChar c) { return c == u'-' || (c >= u'\u2010' && c <= u'\u2015') || c == u'\u2212'; }

bool AllDigits(const QString& text) {
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// "1 cifro", "2 cifri", "3 cifre", "5 cifer", as Slovenian counts them.
QString Digits(qsizetype count) {
  // Only the last two digits choose the word: 102 gives "102 cifri" and 12 gives "12 cifer".
  const qsizetype last = count % 100;
  const char16_t* word = last == 1                ? u"cifro"
                         : last == 2              ? u"cifri"
                         : last == 3 || last == 4 ? u"cifre"
                                                  : u"cifer";
  return QStringLiteral("%1 ").arg(count) + QString::fromUtf16(word);
}

}  // namespace

QString NormalizeText(const QString& text) {
  // Most texts are plain: returned shared, without a copy.
  bool plain = true;
  for (QChar c : text) {
    if (c.unicode() >= 0x80) {
      plain = false;
      break;
    }
  }
  if (plain) return text;
  const QString composed = text.normalized(QString::NormalizationForm_C);
  QString result;
  result.reserve(composed.size());
  for (qsizetype i = 0; i < composed.size(); ++i) {
    // A surrogate pair is tested as one code point, so a format character above the basic plane is
    // dropped whole; a lone surrogate is tested alone and kept.
    const bool pair = composed[i].isHighSurrogate() && i + 1 < composed.size() &&
                      composed[i + 1].isLowSurrogate();
    const char32_t point =
        pair ? QChar::surrogateToUcs4(composed[i], composed[i + 1]) : composed[i].unicode();
    if (QChar::category(point) != QChar::Other_Format) {
      result += composed[i];
      if (pair) result += composed[i + 1];
    }
    if (pair) ++i;
  }
  return result;
}

AccountReading ReadAccount(const QString& text) {
  QStringView account = text;
  // An entry of the account list: the digits, then the name in brackets.
  if (const qsizetype name = account.indexOf(QLatin1String(" ("));
      name >= 0 && account.endsWith(u')'))
    account = account.left(name);
  QString digits;
  for (QChar c : account)
    if (!c.isSpace() && !IsDash(c) && c.category() != QChar::Other_Format) digits += c;
  // The prefix is removed after the blanks are gone, so "SI56 0510…" and "si56…" lose it too.
  if (digits.startsWith(QLatin1String("SI56"), Qt::CaseInsensitive)) digits.remove(0, 4);
  if (!AllDigits(digits))
    return {{},
            QStringLiteral(u"»%1« ni številka računa: vpišite 15 cifer, s SI56 ali brez.")
                .arg(ValueInMessage(text.trimmed()))};
  // Only an account that is too long is refused here; a short one passes with its digits.
  if (digits.size() > kAccountDigits) return {{}, AccountLengthText(digits.size())};
  return {digits, {}};
}

QString AccountLengthText(qsizetype digits) {
  return QStringLiteral(u"Račun ima %1, pravilen jih ima 15.").arg(Digits(digits));
}

QString NormalizeReference(const QString& text) {
  QString reference = NormalizeText(text);
  reference.removeIf([](QChar c) { return c.isSpace(); });
  return reference;
}

FormPart NormalizeOrder(FormPart part) {
  PaymentOrder& o = part.order;
  for (OrderParty* party : {&o.placnik, &o.prejemnik}) {
    if (const AccountReading account = ReadAccount(party->iban); account.ok())
      party->iban = account.digits;
    party->ref1 = NormalizeReference(party->ref1);
    party->ref2 = NormalizeReference(party->ref2);
    for (QString* text : {&party->naziv, &party->naslov, &party->kraj})
      *text = NormalizeText(*text);
  }
  o.kodanamena = NormalizeText(o.kodanamena);
  o.namen = NormalizeText(o.namen);
  part.bic = NormalizeText(part.bic);
  return part;
}

}  // namespace nalogar
