/*
 * Tests for the order checks. The first tests cover the modulo-97 and modulo-11 digit tests. The
 * rest cover CheckOrderFields, which takes a PaymentOrder or FormPart with FieldCheckOptions and
 * returns a CheckedOrder holding findings, an optional refusal and the normalised part. Most cases
 * start from ValidOrder, change fields through a function pointer and compare the whole finding
 * list, so an extra or missing message fails just as a wrong one does. Findings are warnings that
 * leave the order usable, while a refusal names one field and one message. OwnAccountProblem and
 * FindingText cover a lone account and how a finding is worded for each part of the form.
 */
#include <gtest/gtest.h>

#include "core/CheckDigits.h"
#include "core/FieldChecks.h"
#include "core/Normalize.h"

namespace nalogar {
namespace {

// Lower-case country letters and a letter among the digits fail here, so any upper-casing or
// cleaning has to happen before IsValidIban is called.
TEST(CheckDigits, IbanModulo97) {
  const struct {
    const char* iban;
    bool valid;
  } cases[] = {
      // The standard's and the registry's own examples.
      {"GB82WEST12345698765432", true},
      {"DE89370400440532013000", true},
      {"SI56191000000123438", true},
      {"SI56056000000012333", true},
      // One digit wrong, two digits swapped, check digits wrong.
      {"SI56191000000123439", false},
      {"SI56191000000124338", false},
      {"GB82WEST12345698765423", false},
      {"SI57191000000123438", false},
      // Not an IBAN at all.
      {"", false},
      {"SI56", false},
      {"si56191000000123438", false},
      {"SI5619100000012343a", false},
      {"SI56 1910 0000 0123 438", false},  // the caller removes blanks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iban);
    EXPECT_EQ(IsValidIban(QString::fromLatin1(c.iban)), c.valid);
  }
}

// Zeros after the check digits do not change the remainder modulo 97, so the padded 25-character
// form of the same reference still passes, while a 26th character is refused on length alone.
TEST(CheckDigits, CreditorReferenceModulo97) {
  const struct {
    const char* reference;
    bool valid;
  } cases[] = {
      // The standard's example, short and padded to the full 25 characters.
      {"RF18539007547034", true},     {"RF18000000000539007547034", true},
      {"RF712348231", true},          {"RF19539007547034", false},
      {"RF18539007547043", false},    {"RF180000000005390075470340", false},  // 26 characters
      {"SI18539007547034", false},    {"RF1", false},
      {"RF18 5390 0754 7034", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    EXPECT_EQ(IsValidCreditorReference(QString::fromLatin1(c.reference)), c.valid);
  }
}

// The last digit checks the others, weighted from 2 at the digit before it upward. For 2024004:
// 2*7 + 0*6 + 2*5 + 4*4 + 0*3 + 0*2 = 40, 40 mod 11 = 7, 11 - 7 = 4, which is the last digit. For
// 12343: 5 + 8 + 9 + 8 = 30, remainder 8, 11 - 8 = 3. A single digit, the empty string and a dash
// all fail.
TEST(CheckDigits, Modulo11CheckDigit) {
  const struct {
    const char* digits;
    bool valid;
  } cases[] = {
      {"56782", true},                      // 5*5 + 6*4 + 7*3 + 8*2 = 86, 86 mod 11 = 9, 11 - 9 = 2
      {"2024004", true},                    //
      {"12343", true},   {"60", true},      // remainder 1: 11 - 1 = 10 gives 0
      {"00", true},                         // remainder 0: 11 gives 0
      {"56781", false},  {"57682", false},  // two digits swapped
      {"12345", false},  {"61", false},    {"5", false}, {"", false}, {"5678-2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(HasMod11CheckDigit(QString::fromLatin1(c.digits)), c.valid);
  }
}

// Every FieldChecks case changes this order. Both accounts are 15 digits without SI56, and the
// recipient reference is SI12 with 2024004, whose last digit is its mod-11 check, so the untouched
// order gives no finding.
PaymentOrder ValidOrder() {
  PaymentOrder order;
  order.placnik.iban = QStringLiteral("056000000012333");
  order.placnik.naziv = QStringLiteral(u"Janez Novak");
  order.prejemnik.iban = QStringLiteral("029220012345670");
  order.prejemnik.ref1 = QStringLiteral("SI12");
  order.prejemnik.ref2 = QStringLiteral("2024004");
  order.prejemnik.naziv = QStringLiteral(u"Komunala Škofja Loka");
  order.namen = QStringLiteral(u"Račun za vodo, čiščenje");
  return order;
}

// Each case expects at most one finding per field, compared through FieldFindingLines, so order
// and wording both count. wrongDigit is shared by the payer and recipient account cases, so that
// message does not say which side is wrong. The short-account messages change the form of the noun
// with the count: 10, 3 and 1 each take a different form.
TEST(FieldChecks, WarnsOnceAboutTheFieldThatIsWrong) {
  const QString wrongDigit = QStringLiteral(
      u"Kontrolni cifri računa se ne ujemata z ostalimi: preverite, ali je katera cifra "
      u"napačna ali sta dve zamenjani.");
  const QString wrongSi12 = QStringLiteral(
      u"Zadnja cifra reference SI12 je kontrolna in se ne ujema z ostalimi: preverite, ali je "
      u"katera cifra napačna ali sta dve zamenjani.");
  const struct {
    const char* name;
    void (*change)(PaymentOrder&);
    std::vector<FieldFinding> expected;
  } cases[] = {
      {"valid", [](PaymentOrder&) {}, {}},
      {"empty references pass, an order without a recipient's account is told",
       [](PaymentOrder& o) {
         // Clearing prejemnik also empties ref1 and ref2. A model and a number that are both empty
         // pass, whereas the case that clears only ref1 while ref2 is still set is told the model
         // is missing. The empty payer account raises nothing, unlike the recipient's.
         o.placnik.iban.clear();
         o.prejemnik = {};
       },
       {{CheckedField::RecipientIban,
         u"Račun prejemnika ni vpisan: nalog brez njega ni mogoče plačati."_qs}}},
      {"payer account one digit wrong",
       [](PaymentOrder& o) { o.placnik.iban = QStringLiteral("056000000012334"); },
       {{CheckedField::PayerIban, wrongDigit}}},
      {"recipient account digits swapped",
       [](PaymentOrder& o) { o.prejemnik.iban = QStringLiteral("029220012345760"); },
       {{CheckedField::RecipientIban, wrongDigit}}},
      {"short account, counted in good Slovenian",
       [](PaymentOrder& o) { o.prejemnik.iban = QStringLiteral("0292200123"); },
       {{CheckedField::RecipientIban,
         QStringLiteral(u"Račun ima 10 cifer, pravilen jih ima 15.")}}},
      {"three digits",
       [](PaymentOrder& o) { o.placnik.iban = QStringLiteral("056"); },
       {{CheckedField::PayerIban, QStringLiteral(u"Račun ima 3 cifre, pravilen jih ima 15.")}}},
      {"one digit",
       [](PaymentOrder& o) { o.placnik.iban = QStringLiteral("0"); },
       {{CheckedField::PayerIban, QStringLiteral(u"Račun ima 1 cifro, pravilen jih ima 15.")}}},
      {"account of an OCR list with its name",
       [](PaymentOrder& o) {
         // The name in parentheses after the 15 digits is dropped before checking, so it is not
         // read as part of the account.
         o.prejemnik.iban = QStringLiteral(u"029220012345670 (Moje podjetje)");
       },
       {}},
      {"wrong account of an OCR list",
       [](PaymentOrder& o) {
         // The name is dropped, but the digits in front of it are still checked, and here they
         // fail modulo 97.
         o.prejemnik.iban = QStringLiteral(u"012340123456789 (Moje podjetje)");
       },
       {{CheckedField::RecipientIban, wrongDigit}}},
      {"SI12 check digit wrong",
       [](PaymentOrder& o) { o.prejemnik.ref2 = QStringLiteral("2024005"); },
       {{CheckedField::RecipientReference, wrongSi12}}},
      {"SI12 with blanks is read as its digits",
       [](PaymentOrder& o) { o.prejemnik.ref2 = QStringLiteral("202 4004"); },
       {}},
      {"SI12 with a dash",
       [](PaymentOrder& o) { o.prejemnik.ref2 = QStringLiteral("2024-004"); },
       {{CheckedField::RecipientReference,
         QStringLiteral(u"Referenca po modelu SI12 lahko ima samo cifre.")}}},
      {"SI12 too long",
       [](PaymentOrder& o) { o.prejemnik.ref2 = QStringLiteral("12345678901234"); },
       {{CheckedField::RecipientReference,
         QStringLiteral(u"Referenca po modelu SI12 lahko ima največ 13 cifer.")}}},
      {"other SI models have no check here",
       [](PaymentOrder& o) {
         // Among the SI models only SI12 carries a check digit in these cases: SI00 accepts a dash
         // and any last digit without a finding.
         o.prejemnik.ref1 = QStringLiteral("SI00");
         o.prejemnik.ref2 = QStringLiteral("2024-005");
       },
       {}},
      {"RF valid",
       [](PaymentOrder& o) {
         // RF18 with 539007547034 is the same reference as RF18539007547034 in the modulo-97 test;
         // the blanks in the number are removed before checking.
         o.prejemnik.ref1 = QStringLiteral("RF18");
         o.prejemnik.ref2 = QStringLiteral("5390 0754 7034");
       },
       {}},
      {"RF wrong",
       [](PaymentOrder& o) {
         // With the last two digits swapped, the remainder no longer matches RF18.
         o.prejemnik.ref1 = QStringLiteral("RF18");
         o.prejemnik.ref2 = QStringLiteral("539007547043");
       },
       {{CheckedField::RecipientReference,
         QStringLiteral(u"Kontrolni cifri reference RF se ne ujemata z ostalimi znaki: "
                        u"preverite, ali je kateri znak napačen ali sta dva zamenjana.")}}},
      {"model mistyped",
       [](PaymentOrder& o) { o.placnik.ref1 = QStringLiteral("S12"); },
       {{CheckedField::PayerModel,
         QStringLiteral(u"Model reference je »SI« ali »RF« in dve cifri (na primer SI12).")}}},
      {"number without a model",
       [](PaymentOrder& o) { o.prejemnik.ref1.clear(); },
       {{CheckedField::RecipientModel,
         QStringLiteral(u"Manjka model reference (na primer SI00 ali SI12).")}}},
      {"letters the symbol cannot carry, each named once",
       [](PaymentOrder& o) { o.namen = QStringLiteral(u"Иван 😀 Иван"); },
       {{CheckedField::Namen,
         QStringLiteral(u"Znakov »Иван😀« QR koda ne more zapisati; v kodi bodo zapisani "
                        u"kot »?«.")}}},
      {"several fields, in the order of the form",
       [](PaymentOrder& o) {
         // The recipient account is changed first, yet the PayerNaziv finding comes first:
         // findings follow the order of the form, not the order of the changes.
         o.prejemnik.iban = QStringLiteral("029220012345671");
         o.placnik.naziv = QStringLiteral(u"Ж");
       },
       {{CheckedField::PayerNaziv,
         QStringLiteral(u"Znakov »Ж« QR koda ne more zapisati; v kodi bodo zapisani kot »?«.")},
        {CheckedField::RecipientIban, wrongDigit}}},
  };
  // Every case runs on a fresh ValidOrder. None of these is a refusal, so all the messages above
  // are warnings the order can still be made with.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaymentOrder order = ValidOrder();
    c.change(order);
    const CheckedOrder checked = CheckOrderFields(order);
    EXPECT_EQ(FieldFindingLines(checked.findings), FieldFindingLines(c.expected));
    EXPECT_FALSE(checked.refused());
  }
}

// With symbol off, neither the Cyrillic purpose nor the 34-character name is a finding, so both
// the letter check and the limit of 33 apply only when a QR symbol is made. Each line from
// FieldFindingLines starts with the field's label and a colon, and the lines follow form order.
TEST(FieldChecks, LettersAndLengthsAreCheckedOnlyForTheSymbol) {
  PaymentOrder order = ValidOrder();
  order.namen = QStringLiteral(u"Иван");
  order.placnik.naziv = QString(34, QLatin1Char('N'));
  EXPECT_TRUE(CheckOrderFields(order, {.symbol = false}).findings.empty());
  EXPECT_EQ(FieldFindingLines(CheckOrderFields(order).findings),
            (QStringList{u"Naziv plačnika: Besedilo ima 34 znakov, QR koda pa jih predvideva "
                         u"največ 33: bralnik banke ga morda ne bo sprejel."_qs,
                         u"Namen plačila: Znakov »Иван« QR koda ne more zapisati; v kodi bodo "
                         u"zapisani kot »?«."_qs}));
}

// What a user writes the way a bank or a keyboard writes it is read as it
// is meant, and printed and encoded that one way.
TEST(FieldChecks, EveryFieldIsNormalisedBeforeItIsChecked) {
  // CheckOrderFields returns the normalised FormPart in checked.part, and each case expects no
  // finding plus the cleaned value. For example, "SI56 0292-2001 2345 670" loses SI56, the blanks
  // and the dash, leaving the 15 digits.
  const struct {
    const char* name;
    void (*change)(FormPart&);
    void (*expect)(const FormPart&);
  } cases[] = {
      {"an account as the bank writes it",
       [](FormPart& p) { p.order.prejemnik.iban = u"SI56 0292-2001 2345 670"_qs; },
       [](const FormPart& p) { EXPECT_EQ(p.order.prejemnik.iban, u"029220012345670"_qs); }},
      {"an entry of the OCR account list",
       [](FormPart& p) { p.order.prejemnik.iban = u"029220012345670 (Moje podjetje)"_qs; },
       [](const FormPart& p) { EXPECT_EQ(p.order.prejemnik.iban, u"029220012345670"_qs); }},
      {"a grouped reference", [](FormPart& p) { p.order.prejemnik.ref2 = u"202 4004"_qs; },
       [](const FormPart& p) { EXPECT_EQ(p.order.prejemnik.ref2, u"2024004"_qs); }},
      {"decomposed letters and invisible characters",
       [](FormPart& p) {
         // U+030C is a combining caron and is composed with the c before it into č. The soft
         // hyphen U+00AD, the mark U+FEFF and the zero-width space U+200B are removed, leaving
         // "Franč Kovac".
         p.order.placnik.naziv = QStringLiteral(u"Franc\u030C Ko\u00ADvac\uFEFF\u200B");
       },
       [](const FormPart& p) { EXPECT_EQ(p.order.placnik.naziv, u"Franč Kovac"_qs); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormPart part(ValidOrder());
    c.change(part);
    const CheckedOrder checked = CheckOrderFields(part);
    EXPECT_TRUE(checked.findings.empty())
        << FieldFindingLines(checked.findings).join('\n').toStdString();
    c.expect(checked.part);
  }
}

// Options default to {}, which leaves the symbol on. The amount cases and the SI12-letter case
// turn the symbol off and the OCR reference on, showing that those refusals hold without a symbol.
// Money::FromUnits(19990) is 1,9990 at 10000 units to the whole, so it has three decimals.
// FromCents(100'000'000'000) is one cent above 999.999.999,99. A 30-digit account is refused,
// while a 10-digit one only warns.
TEST(FieldChecks, RefusesWhatNoFormCanCarry) {
  const QString controlCharacter = QStringLiteral(
      u"Besedilo vsebuje kontrolni znak (na primer prelom vrstice ali tabulator), ki ga nalog "
      u"ne more nositi.");
  const struct {
    const char* name;
    void (*change)(FormPart&);
    CheckedField field;
    QString message;
    FieldCheckOptions options = {};
  } cases[] = {
      {"30 digits", [](FormPart& p) { p.order.prejemnik.iban = QString(30, u'1'); },
       CheckedField::RecipientIban, u"Račun ima 30 cifer, pravilen jih ima 15."_qs},
      {"letters in an account", [](FormPart& p) { p.order.placnik.iban = u"SI56 05x0"_qs; },
       CheckedField::PayerIban,
       u"»SI56 05x0« ni številka računa: vpišite 15 cifer, s SI56 ali brez."_qs},
      {"the name of an account that has no number",
       [](FormPart& p) { p.order.prejemnik.iban = u"Blagajna"_qs; }, CheckedField::RecipientIban,
       u"»Blagajna« ni številka računa: vpišite 15 cifer, s SI56 ali brez."_qs},
      {"a line break in the BIC", [](FormPart& p) { p.bic = u"LJBA\nSI2X"_qs; }, CheckedField::Bic,
       controlCharacter},
      {"a tab in a name", [](FormPart& p) { p.order.prejemnik.naziv = u"A\tB"_qs; },
       CheckedField::RecipientNaziv, controlCharacter},
      {"three decimals", [](FormPart& p) { p.order.znesek = Money::FromUnits(19990); },
       CheckedField::Znesek, u"Znesek \"1,999\" ima več kot dve decimalki."_qs},
      {"negative",
       [](FormPart& p) { p.order.znesek = Money::FromCents(-500); },
       CheckedField::Znesek,
       u"Znesek \"-5,00\" je negativen."_qs,
       {.symbol = false, .ocrReference = true}},
      {"too large for any form",
       [](FormPart& p) { p.order.znesek = Money::FromCents(100'000'000'000); },
       CheckedField::Znesek,
       u"Znesek \"1.000.000.000,00\" je prevelik: nalog nosi največ 999.999.999,99 EUR."_qs,
       {.symbol = false, .ocrReference = true}},
      {"a purpose code not in the table", [](FormPart& p) { p.order.kodanamena = u"PRC"_qs; },
       CheckedField::Koda, u"Napačna koda namena, prosimo preverite."_qs},
      {"a reference longer than the symbol's",
       [](FormPart& p) {
         // SI00 is four characters and the number is 30, so 34 in all against the symbol's 26.
         p.order.prejemnik.ref1 = u"SI00"_qs;
         p.order.prejemnik.ref2 = QString(30, u'1');
       },
       CheckedField::RecipientReference,
       u"Referenca (model in številka) ima 34 znakov, QR koda jih sprejme največ 26."_qs},
      {"an SI12 number with letters for the OCR line",
       [](FormPart& p) { p.order.prejemnik.ref2 = u"2024 00A"_qs; },
       CheckedField::RecipientReference,
       u"Referenca po modelu SI12 lahko ima samo cifre."_qs,
       {.symbol = false, .ocrReference = true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FormPart part(ValidOrder());
    c.change(part);
    const CheckedOrder checked = CheckOrderFields(part, c.options);
    // The ASSERT ends the case before refusal() is dereferenced when there is none.
    ASSERT_TRUE(checked.refusal());
    EXPECT_EQ(checked.refusal()->field, c.field);
    EXPECT_EQ(checked.refusal()->message, c.message);
  }
}

// Four hundred characters in namen overflow one symbol. The refusal points at namen as the longest
// field, and only the start of the message is compared.
TEST(FieldChecks, TooLongForOneSymbolNamesTheLongestField) {
  PaymentOrder order = ValidOrder();
  order.namen = QString(400, QLatin1Char('a'));
  const CheckedOrder checked = CheckOrderFields(order);
  ASSERT_TRUE(checked.refusal());
  EXPECT_EQ(checked.refusal()->field, CheckedField::Namen);
  EXPECT_TRUE(checked.refusal()->message.startsWith(u"Podatki naloga so predolgi za QR kodo"_qs));
}

// OwnAccountProblem returns an empty string when the account is usable, with SI56 and blanks
// allowed. Empty, short and wrong-check inputs each get their own message.
TEST(FieldChecks, AnOwnAccountMustBeWholeAndValid) {
  EXPECT_EQ(OwnAccountProblem(u"029220012345670"_qs), QString());
  EXPECT_EQ(OwnAccountProblem(u"SI56 0292 2001 2345 670"_qs), QString());
  EXPECT_EQ(OwnAccountProblem({}), u"Vpišite številko računa: 15 cifer, s SI56 ali brez."_qs);
  EXPECT_EQ(OwnAccountProblem(u"0292200"_qs), u"Račun ima 7 cifer, pravilen jih ima 15."_qs);
  EXPECT_TRUE(OwnAccountProblem(u"029220012345760"_qs).startsWith(u"Kontrolni cifri"_qs));
}

// How the part is named depends on PartNaming. With PurposeCode, the part goes in lower case in
// parentheses inside the sentence. With OcrReference, it is appended capitalised after the full
// stop. When no naming is given, the part and a colon are prefixed. OrderPart::Whole leaves the
// message unchanged.
TEST(FieldChecks, MessagesNameThePartAsEachKindIsWorded) {
  const FieldFinding code{CheckedField::Koda, u"Napačna koda namena, prosimo preverite."_qs, true,
                          PartNaming::PurposeCode};
  const FieldFinding ocr{CheckedField::RecipientReference,
                         u"Referenca po modelu SI12 lahko ima samo cifre."_qs, true,
                         PartNaming::OcrReference};
  const FieldFinding other{CheckedField::Znesek, u"Znesek \"-1,00\" je negativen."_qs, true};
  EXPECT_EQ(FindingText(code, OrderPart::Middle),
            u"Napačna koda namena (srednji del), prosimo preverite."_qs);
  EXPECT_EQ(FindingText(ocr, OrderPart::Top),
            u"Referenca po modelu SI12 lahko ima samo cifre. (Zgornji del)"_qs);
  EXPECT_EQ(FindingText(other, OrderPart::Bottom),
            u"Spodnji del: Znesek \"-1,00\" je negativen."_qs);
  EXPECT_EQ(FindingText(other, OrderPart::Whole), other.message);
}

}  // namespace
}  // namespace nalogar
