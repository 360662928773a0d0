#include "core/FieldChecks.h"

#include <algorithm>
#include <iterator>

#include "core/CheckDigits.h"
#include "core/TextEncoding.h"

namespace nalogar {

namespace {

QString WithoutBlanks(const QString& text) {
  QString result;
  for (QChar c : text)
    if (!c.isSpace()) result += c;
  return result;
}

// The account's digits as a window holds them: "012340123456789" or, in the
// OCR windows' list, "012340123456789 (Moje podjetje)".
QString AccountText(const QString& iban) {
  const qsizetype name = iban.indexOf(QLatin1String(" ("));
  return WithoutBlanks(name < 0 ? iban : iban.left(name));
}

bool AllDigits(const QString& text) {
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// "1 cifro", "2 cifri", "3 cifre", "5 cifer", as Slovenian counts them.
QString Digits(qsizetype count) {
  const qsizetype last = count % 100;
  const char16_t* word = last == 1                ? u"cifro"
                         : last == 2              ? u"cifri"
                         : last == 3 || last == 4 ? u"cifre"
                                                  : u"cifer";
  return QStringLiteral("%1 ").arg(count) + QString::fromUtf16(word);
}

std::optional<QString> CheckAccount(const QString& iban) {
  const QString digits = AccountText(iban);
  if (digits.isEmpty()) return std::nullopt;
  if (!AllDigits(digits)) return QStringLiteral(u"Račun lahko ima samo cifre.");
  if (digits.size() != 15)
    return QStringLiteral(u"Račun ima %1, pravilen jih ima 15.").arg(Digits(digits.size()));
  if (!IsValidIban(QStringLiteral(u"SI56") + digits))
    return QStringLiteral(
        u"Kontrolni cifri računa se ne ujemata z ostalimi: preverite, ali je katera cifra "
        u"napačna ali sta dve zamenjani.");
  return std::nullopt;
}

bool IsModel(const QString& model) {
  return model.size() == 4 &&
         (model.startsWith(QLatin1String("SI")) || model.startsWith(QLatin1String("RF"))) &&
         AllDigits(model.mid(2));
}

// A warning about the model (ref1) or the number (ref2) of a reference.
struct ReferenceWarning {
  bool model = false;
  QString message;
};

std::optional<ReferenceWarning> CheckReference(const QString& ref1, const QString& ref2) {
  const QString model = ref1.trimmed();
  const QString number = WithoutBlanks(ref2);
  if (model.isEmpty()) {
    if (number.isEmpty()) return std::nullopt;
    return ReferenceWarning{true,
                            QStringLiteral(u"Manjka model reference (na primer SI00 ali SI12).")};
  }
  if (!IsModel(model))
    return ReferenceWarning{
        true, QStringLiteral(u"Model reference je »SI« ali »RF« in dve cifri (na primer SI12).")};
  if (model.startsWith(QLatin1String("RF"))) {
    const QString reference = model + number;
    if (reference.size() > 25)
      return ReferenceWarning{false, QStringLiteral(u"Referenca RF lahko ima največ 25 znakov.")};
    for (QChar c : number)
      if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
        return ReferenceWarning{
            false, QStringLiteral(u"Referenca RF lahko ima samo velike črke A do Z in cifre.")};
    if (!IsValidCreditorReference(reference))
      return ReferenceWarning{
          false, QStringLiteral(u"Kontrolni cifri reference RF se ne ujemata z ostalimi "
                                u"znaki: preverite, ali je kateri znak napačen ali sta dva "
                                u"zamenjana.")};
    return std::nullopt;
  }
  if (model == QLatin1String("SI12") && !number.isEmpty()) {
    if (!AllDigits(number))
      return ReferenceWarning{false,
                              QStringLiteral(u"Referenca po modelu SI12 lahko ima samo cifre.")};
    if (number.size() > 13)
      return ReferenceWarning{
          false, QStringLiteral(u"Referenca po modelu SI12 lahko ima največ 13 cifer.")};
    if (!HasMod11CheckDigit(number))
      return ReferenceWarning{
          false, QStringLiteral(u"Zadnja cifra reference SI12 je kontrolna in se ne ujema z "
                                u"ostalimi: preverite, ali je katera cifra napačna ali sta "
                                u"dve zamenjani.")};
  }
  return std::nullopt;
}

// The characters of a text the symbol's code page cannot hold, each once.
QString LettersOutsideSymbol(const QString& text) {
  QString outside;
  const QString kept = RestrictToSingleByte(text, kIso88592);
  if (kept == text) return outside;
  // Walk by code points: an emoji is one character of the symbol.
  const QList<uint> points = text.toUcs4();
  for (uint point : points) {
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&point), 1);
    if (RestrictToSingleByte(one, kIso88592) != one && !outside.contains(one)) outside += one;
  }
  return outside;
}

}  // namespace

QString AccountWarning(const QString& account) { return CheckAccount(account).value_or(QString()); }

namespace {

// Each field's name in messages and in an orders file, in the order of
// CheckedField.
struct FieldNames {
  CheckedField field;
  const char16_t* label;
  const char* key;
};

constexpr FieldNames kFieldNames[] = {
    {CheckedField::PayerIban, u"IBAN plačnika", "placnik.iban"},
    {CheckedField::PayerModel, u"Referenca plačnika", "placnik.ref1"},
    {CheckedField::PayerReference, u"Referenca plačnika", "placnik.ref2"},
    {CheckedField::PayerNaziv, u"Naziv plačnika", "placnik.naziv"},
    {CheckedField::PayerUlica, u"Ulica plačnika", "placnik.naslov"},
    {CheckedField::PayerKraj, u"Kraj plačnika", "placnik.kraj"},
    {CheckedField::Koda, u"Koda namena", "kodanamena"},
    {CheckedField::Namen, u"Namen plačila", "namen"},
    {CheckedField::RecipientIban, u"IBAN prejemnika", "prejemnik.iban"},
    {CheckedField::RecipientModel, u"Referenca prejemnika", "prejemnik.ref1"},
    {CheckedField::RecipientReference, u"Referenca prejemnika", "prejemnik.ref2"},
    {CheckedField::RecipientNaziv, u"Naziv prejemnika", "prejemnik.naziv"},
    {CheckedField::RecipientUlica, u"Ulica prejemnika", "prejemnik.naslov"},
    {CheckedField::RecipientKraj, u"Kraj prejemnika", "prejemnik.kraj"},
};

constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < std::size(kFieldNames); ++i)
    if (std::size_t(kFieldNames[i].field) != i) return false;
  return std::size(kFieldNames) == std::size_t(CheckedField::RecipientKraj) + 1;
}
static_assert(InFieldOrder(), "one entry per field, in the order of CheckedField");

const FieldNames& NamesOf(CheckedField field) { return kFieldNames[std::size_t(field)]; }

}  // namespace

QString FieldLabel(CheckedField field) { return QString::fromUtf16(NamesOf(field).label); }

QString FieldKey(CheckedField field) { return QString::fromLatin1(NamesOf(field).key); }

std::vector<FieldWarning> CheckOrderFields(const PaymentOrder& order, FieldCheckOptions options) {
  std::vector<FieldWarning> warnings;
  const auto checkParty = [&](const OrderParty& party, CheckedField iban, CheckedField model,
                              CheckedField reference) {
    if (auto problem = CheckAccount(party.iban)) warnings.push_back({iban, *problem});
    if (auto problem = CheckReference(party.ref1, party.ref2))
      warnings.push_back({problem->model ? model : reference, problem->message});
  };
  checkParty(order.placnik, CheckedField::PayerIban, CheckedField::PayerModel,
             CheckedField::PayerReference);
  checkParty(order.prejemnik, CheckedField::RecipientIban, CheckedField::RecipientModel,
             CheckedField::RecipientReference);
  if (options.symbolLetters) {
    const std::pair<CheckedField, const QString*> texts[] = {
        {CheckedField::PayerModel, &order.placnik.ref1},
        {CheckedField::PayerReference, &order.placnik.ref2},
        {CheckedField::PayerNaziv, &order.placnik.naziv},
        {CheckedField::PayerUlica, &order.placnik.naslov},
        {CheckedField::PayerKraj, &order.placnik.kraj},
        {CheckedField::Koda, &order.kodanamena},
        {CheckedField::Namen, &order.namen},
        {CheckedField::RecipientModel, &order.prejemnik.ref1},
        {CheckedField::RecipientReference, &order.prejemnik.ref2},
        {CheckedField::RecipientNaziv, &order.prejemnik.naziv},
        {CheckedField::RecipientUlica, &order.prejemnik.naslov},
        {CheckedField::RecipientKraj, &order.prejemnik.kraj},
    };
    for (const auto& [field, text] : texts) {
      const QString outside = LettersOutsideSymbol(*text);
      if (outside.isEmpty()) continue;
      const auto same = [field = field](const FieldWarning& w) { return w.field == field; };
      if (std::find_if(warnings.begin(), warnings.end(), same) != warnings.end()) continue;
      warnings.push_back(
          {field, QStringLiteral(u"Znakov »%1« QR koda ne more zapisati; v kodi bodo zapisani "
                                 u"kot »?«.")
                      .arg(outside)});
    }
  }
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const FieldWarning& a, const FieldWarning& b) { return a.field < b.field; });
  return warnings;
}

QStringList FieldWarningLines(const std::vector<FieldWarning>& warnings) {
  QStringList lines;
  for (const FieldWarning& warning : warnings)
    lines << FieldLabel(warning.field) + QStringLiteral(u": ") + warning.message;
  return lines;
}

}  // namespace nalogar
