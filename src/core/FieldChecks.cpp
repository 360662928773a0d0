/*
 * Checks one order part before it prints and says what is wrong, field by field. CheckOrderFields
 * normalises a copy of the part. It runs the text, purpose code, amount, OCR reference and symbol
 * size checks, then the account and reference checks, all appending to one findings list. Finally
 * it keeps one finding per field, a refusal before a warning, ordered as the form lists the
 * fields. CheckAccount and OwnAccountProblem reuse the account check alone; FindingText and
 * FieldFindingLines turn findings into the text a window shows.
 */
#include "core/FieldChecks.h"

#include <algorithm>
#include <iterator>

#include "core/CheckDigits.h"
#include "core/Normalize.h"
#include "core/OcrLine.h"
#include "core/OrderAmount.h"
#include "core/PurposeCodes.h"
#include "core/TextEncoding.h"
#include "core/UpnQrPayload.h"

namespace nalogar {

namespace {

using F = CheckedField;

// The fields of the UPN QR symbol as its standard sizes them; a longer text
// is encoded whole, but a bank's reader may refuse it.
constexpr qsizetype kSymbolNameLength = 33;
constexpr qsizetype kSymbolPurposeLength = 42;
// Counted over model and number together, so "SI12" plus a 23-character number (27 in all) is
// refused.
constexpr qsizetype kSymbolReferenceLength = 26;

// True for an empty text, so IsModel relies on its own size test to reject a model with no digits.
bool AllDigits(const QString& text) {
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Only refusals take a naming other than Prefix; a warning always names its part with the prefix.
FieldFinding Refusal(F field, const QString& message, PartNaming naming = PartNaming::Prefix) {
  return {field, message, true, naming};
}

FieldFinding Warning(F field, const QString& message) { return {field, message}; }

// An empty account finds nothing here; the missing recipient account is reported separately by
// CheckOrderFields. The 15 digits are checked as an IBAN behind the fixed "SI56", so the modulo 97
// test falls on the account's own last two digits.
void CheckAccountInto(const QString& account, F field, std::vector<FieldFinding>& found) {
  if (account.isEmpty()) return;
  const AccountReading reading = ReadAccount(account);
  if (!reading.ok()) {
    found.push_back(Refusal(field, reading.problem));
  } else if (reading.digits.size() != 15) {
    found.push_back(Warning(field, AccountLengthText(reading.digits.size())));
  } else if (!IsValidIban(QStringLiteral(u"SI56") + reading.digits)) {
    found.push_back(Warning(
        field, QStringLiteral(u"Kontrolni cifri računa se ne ujemata z ostalimi: preverite, ali "
                              u"je katera cifra napačna ali sta dve zamenjani.")));
  }
}

// Case matters: "SI12" and "RF18" pass, while "si12", "SI1" and "SIAB" do not.
bool IsModel(const QString& model) {
  return model.size() == 4 &&
         (model.startsWith(QLatin1String("SI")) || model.startsWith(QLatin1String("RF"))) &&
         AllDigits(model.mid(2));
}

// The warning about a reference's model (ref1) or number (ref2), both
// normalised.
void CheckReferenceInto(const QString& model, const QString& number, F modelField, F numberField,
                        std::vector<FieldFinding>& found) {
  // No model and no number is a valid empty reference and finds nothing.
  if (model.isEmpty()) {
    if (!number.isEmpty())
      found.push_back(Warning(
          modelField, QStringLiteral(u"Manjka model reference (na primer SI00 ali SI12).")));
    return;
  }
  if (!IsModel(model)) {
    found.push_back(Warning(
        modelField,
        QStringLiteral(u"Model reference je »SI« ali »RF« in dve cifri (na primer SI12).")));
    return;
  }
  // An RF reference is judged as a whole, with length first, then its letters, then its check
  // digits. Only the first problem is reported, since each later test needs the earlier ones to
  // hold.
  if (model.startsWith(QLatin1String("RF"))) {
    const QString reference = model + number;
    if (reference.size() > 25) {
      found.push_back(
          Warning(numberField, QStringLiteral(u"Referenca RF lahko ima največ 25 znakov.")));
    } else if (!std::all_of(number.begin(), number.end(), [](QChar c) {
                 return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
               })) {
      found.push_back(
          Warning(numberField,
                  QStringLiteral(u"Referenca RF lahko ima samo velike črke A do Z in cifre.")));
    } else if (!IsValidCreditorReference(reference)) {
      found.push_back(Warning(
          numberField, QStringLiteral(u"Kontrolni cifri reference RF se ne ujemata z ostalimi "
                                      u"znaki: preverite, ali je kateri znak napačen ali sta dva "
                                      u"zamenjana.")));
    }
    return;
  }
  // Among SI models only SI12 has its number checked. An OCR problem is reported before the modulo
  // 11 digit, since the check digit means nothing if the number is not all digits.
  if (model == QLatin1String("SI12") && !number.isEmpty()) {
    if (const std::optional<QString> problem = OcrReferenceProblem(model, number))
      found.push_back(Warning(numberField, *problem));
    else if (!HasMod11CheckDigit(number))
      found.push_back(Warning(
          numberField, QStringLiteral(u"Zadnja cifra reference SI12 je kontrolna in se ne ujema "
                                      u"z ostalimi: preverite, ali je katera cifra napačna ali "
                                      u"sta dve zamenjani.")));
  }
}

// The characters of a text the symbol's code page cannot hold, each once.
QString LettersOutsideSymbol(const QString& text) {
  QString outside;
  // A fast path: a text the code page holds whole needs no walk.
  if (RestrictToSingleByte(text, kIso88592) == text) return outside;
  // Walk by code points: an emoji is one character of the symbol.
  const QList<uint> points = text.toUcs4();
  for (uint point : points) {
    const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&point), 1);
    // Each character is listed once, so a sign repeated three times appears in the message once.
    if (RestrictToSingleByte(one, kIso88592) != one && !outside.contains(one)) outside += one;
  }
  return outside;
}

struct TextField {
  F field;
  // Points into the FormPart it was built from and is valid only while that part lives.
  const QString* text;
};

// Marks a field the symbol does not carry at all; it still gets the control-character check.
constexpr qsizetype kNotInSymbol = -1;
// Marks a field the symbol carries with no length of its own; the recipient reference is limited
// jointly in CheckOrderFields.
constexpr qsizetype kNoLimit = 0;

// Every text field of the part with the field it is, and whether the symbol
// carries it, with the length its standard gives the field.
struct SymbolText {
  TextField text;
  qsizetype symbolLimit;
};

// The amount is absent because it is not text; its check is OrderAmountProblem.
std::vector<SymbolText> TextFields(const FormPart& part) {
  const PaymentOrder& o = part.order;
  return {
      {{F::PayerIban, &o.placnik.iban}, kNotInSymbol},
      {{F::PayerModel, &o.placnik.ref1}, kNotInSymbol},
      {{F::PayerReference, &o.placnik.ref2}, kNotInSymbol},
      {{F::PayerNaziv, &o.placnik.naziv}, kSymbolNameLength},
      {{F::PayerUlica, &o.placnik.naslov}, kSymbolNameLength},
      {{F::PayerKraj, &o.placnik.kraj}, kSymbolNameLength},
      {{F::Koda, &o.kodanamena}, kNoLimit},
      {{F::Namen, &o.namen}, kSymbolPurposeLength},
      {{F::RecipientIban, &o.prejemnik.iban}, kNoLimit},
      {{F::RecipientModel, &o.prejemnik.ref1}, kNoLimit},
      {{F::RecipientReference, &o.prejemnik.ref2}, kNoLimit},
      {{F::RecipientNaziv, &o.prejemnik.naziv}, kSymbolNameLength},
      {{F::RecipientUlica, &o.prejemnik.naslov}, kSymbolNameLength},
      {{F::RecipientKraj, &o.prejemnik.kraj}, kSymbolNameLength},
      {{F::Bic, &part.bic}, kNotInSymbol},
  };
}

// The field most likely to blame when the whole order is too long for one
// symbol.
F LongestField(const FormPart& part) {
  // Sizes are untrimmed UTF-16 lengths. With the strict comparison a tie goes to the field listed
  // first, so a 30-character payer name wins over a 30-character purpose.
  F longest = F::Namen;
  qsizetype size = -1;
  for (const SymbolText& t : TextFields(part)) {
    if (t.text.text->size() > size) {
      longest = t.text.field;
      size = t.text.text->size();
    }
  }
  return longest;
}

void CheckTextsInto(const FormPart& part, const FieldCheckOptions& options,
                    std::vector<FieldFinding>& found) {
  for (const SymbolText& t : TextFields(part)) {
    const QString& text = *t.text.text;
    // A control character refuses the field, and the symbol checks are skipped for it, since the
    // one refusal is what will be shown.
    if (HasControlCharacter(text)) {
      found.push_back(Refusal(
          t.text.field, QStringLiteral(u"Besedilo vsebuje kontrolni znak (na primer prelom "
                                       u"vrstice ali tabulator), ki ga nalog ne more nositi.")));
      continue;
    }
    if (!options.symbol || t.symbolLimit == kNotInSymbol) continue;
    if (const QString outside = LettersOutsideSymbol(text); !outside.isEmpty()) {
      found.push_back(
          Warning(t.text.field, QStringLiteral(u"Znakov »%1« QR koda ne more zapisati; v kodi bodo "
                                               u"zapisani kot »?«.")
                                    .arg(outside)));
    }
    // Compared after trimming, so blanks at the ends do not count. A 35-character name against the
    // limit of 33 gives "ima 35 znakov … največ 33".
    if (t.symbolLimit != kNoLimit && text.trimmed().size() > t.symbolLimit) {
      found.push_back(
          Warning(t.text.field, QStringLiteral(u"Besedilo ima %1 znakov, QR koda pa jih predvideva "
                                               u"največ %2: bralnik banke ga morda ne bo sprejel.")
                                    .arg(text.trimmed().size())
                                    .arg(t.symbolLimit)));
    }
  }
}

// Keeps one finding of each field, its first refusal or else its first
// warning, and orders them as the fields stand on the form.
void OnePerField(std::vector<FieldFinding>& found) {
  // Moves refusals ahead of warnings without changing their order among themselves. The first
  // finding kept for a field is then its first refusal if it has one.
  std::stable_partition(found.begin(), found.end(),
                        [](const FieldFinding& f) { return f.refuses; });
  std::vector<FieldFinding> kept;
  for (FieldFinding& finding : found) {
    const auto same = [&](const FieldFinding& k) { return k.field == finding.field; };
    if (std::none_of(kept.begin(), kept.end(), same)) kept.push_back(std::move(finding));
  }
  // Findings are sorted by the enum's order, which FieldTable.cpp's static_assert ties to the
  // form's order.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const FieldFinding& a, const FieldFinding& b) { return a.field < b.field; });
  found = std::move(kept);
}

}  // namespace

bool CheckedOrder::refused() const { return refusal() != nullptr; }

// Because findings are already sorted, this is the refusal of the earliest field on the form, not
// the first one found.
const FieldFinding* CheckedOrder::refusal() const {
  for (const FieldFinding& finding : findings)
    if (finding.refuses) return &finding;
  return nullptr;
}

std::vector<FieldFinding> CheckedOrder::warnings() const {
  std::vector<FieldFinding> warnings;
  std::copy_if(findings.begin(), findings.end(), std::back_inserter(warnings),
               [](const FieldFinding& f) { return !f.refuses; });
  return warnings;
}

CheckedOrder CheckOrderFields(const FormPart& raw, FieldCheckOptions options) {
  // Every check below reads the normalised copy, and the caller prints that copy, so the findings
  // match what is printed.
  CheckedOrder checked{NormalizeOrder(raw), {}};
  const FormPart& part = checked.part;
  const PaymentOrder& o = part.order;
  std::vector<FieldFinding>& found = checked.findings;

  CheckTextsInto(part, options, found);
  if (options.purposeCode && !IsValidPurposeCode(EffectivePurposeCode(o.kodanamena)))
    found.push_back(Refusal(F::Koda, PurposeCodeErrorText(), PartNaming::PurposeCode));
  if (const std::optional<QString> problem = OrderAmountProblem(o.znesek))
    found.push_back(Refusal(F::Znesek, *problem));
  // CheckReferenceInto may also warn about this field's SI12 number, but OnePerField keeps this
  // refusal over that warning.
  if (options.ocrReference) {
    if (const std::optional<QString> problem =
            OcrReferenceProblem(o.prejemnik.ref1, o.prejemnik.ref2))
      found.push_back(Refusal(F::RecipientReference, *problem, PartNaming::OcrReference));
  }
  if (options.symbol) {
    const qsizetype reference = o.prejemnik.ref1.size() + o.prejemnik.ref2.size();
    if (reference > kSymbolReferenceLength)
      found.push_back(Refusal(
          F::RecipientReference,
          QStringLiteral(u"Referenca (model in številka) ima %1 znakov, QR koda jih sprejme "
                         u"največ %2.")
              .arg(reference)
              .arg(kSymbolReferenceLength)));
    // Counts every refusal added so far: control characters, purpose code, amount, OCR reference
    // and reference length. The size check runs only for an order those left acceptable.
    const bool refusedSoFar =
        std::any_of(found.begin(), found.end(), [](const FieldFinding& f) { return f.refuses; });
    // Said here in Slovenian, before the symbol's encoder refuses it.
    if (!refusedSoFar) {
      // The whole order is too long, so the longest field is blamed as the one the user can most
      // likely shorten.
      if (std::optional<QString> problem = CheckQrOrderSize(o))
        found.push_back(Refusal(LongestField(part), *problem));
    }
  }

  // The account and reference checks run whatever the options say.
  CheckAccountInto(o.placnik.iban, F::PayerIban, found);
  CheckAccountInto(o.prejemnik.iban, F::RecipientIban, found);
  // Needed because CheckAccountInto finds nothing in an empty account.
  if (o.prejemnik.iban.isEmpty())
    found.push_back(
        Warning(F::RecipientIban, QStringLiteral(u"Račun prejemnika ni vpisan: nalog brez njega ni "
                                                 u"mogoče plačati.")));
  CheckReferenceInto(o.placnik.ref1, o.placnik.ref2, F::PayerModel, F::PayerReference, found);
  CheckReferenceInto(o.prejemnik.ref1, o.prejemnik.ref2, F::RecipientModel, F::RecipientReference,
                     found);
  OnePerField(found);
  return checked;
}

// Works on the text as given, without NormalizeOrder.
std::vector<FieldFinding> CheckAccount(const QString& account, CheckedField field) {
  std::vector<FieldFinding> found;
  CheckAccountInto(account, field, found);
  return found;
}

QString OwnAccountProblem(const QString& account) {
  // An account read without a problem but with no digits gets a prompt for the number in place of
  // a finding.
  if (const AccountReading reading = ReadAccount(account); reading.ok() && reading.digits.isEmpty())
    return QStringLiteral(u"Vpišite številko računa: 15 cifer, s SI56 ali brez.");
  // The first finding blocks saving whether it refuses or only warns, so a wrong length or a wrong
  // check digit also blocks it. The field is named only to build the finding; just its message is
  // returned.
  for (const FieldFinding& finding : CheckAccount(account, F::RecipientIban))
    return finding.message;
  return {};
}

QString FindingText(const FieldFinding& finding, OrderPart part) {
  if (part == OrderPart::Whole) return finding.message;
  const bool top = part == OrderPart::Top;
  const bool middle = part == OrderPart::Middle;
  // PurposeCode ignores the message and rebuilds it with the part named inside. OcrReference
  // appends the part. Prefix puts the part in front.
  switch (finding.naming) {
    case PartNaming::PurposeCode:
      return PurposeCodeErrorText(part);
    case PartNaming::OcrReference:
      return finding.message + (top      ? QStringLiteral(" (Zgornji del)")
                                : middle ? QStringLiteral(" (Srednji del)")
                                         : QStringLiteral(" (Spodnji del)"));
    case PartNaming::Prefix:
      break;
  }
  // Any part other than Whole, Top or Middle is named as the bottom part.
  return (top      ? QStringLiteral(u"Zgornji del: ")
          : middle ? QStringLiteral(u"Srednji del: ")
                   : QStringLiteral(u"Spodnji del: ")) +
         finding.message;
}

QStringList FieldFindingLines(const std::vector<FieldFinding>& findings) {
  QStringList lines;
  for (const FieldFinding& finding : findings)
    lines << FieldLabel(finding.field) + QStringLiteral(u": ") + finding.message;
  return lines;
}

}  // namespace nalogar
