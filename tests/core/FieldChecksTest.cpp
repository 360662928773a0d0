#include <gtest/gtest.h>

#include "core/CheckDigits.h"
#include "core/FieldChecks.h"

namespace nalogar {
namespace {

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
    std::vector<FieldWarning> expected;
  } cases[] = {
      {"valid", [](PaymentOrder&) {}, {}},
      {"empty accounts and references pass",
       [](PaymentOrder& o) {
         o.placnik.iban.clear();
         o.prejemnik = {};
       },
       {}},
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
         o.prejemnik.iban = QStringLiteral(u"029220012345670 (Moje podjetje)");
       },
       {}},
      {"wrong account of an OCR list",
       [](PaymentOrder& o) {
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
         o.prejemnik.ref1 = QStringLiteral("SI00");
         o.prejemnik.ref2 = QStringLiteral("2024-005");
       },
       {}},
      {"RF valid",
       [](PaymentOrder& o) {
         o.prejemnik.ref1 = QStringLiteral("RF18");
         o.prejemnik.ref2 = QStringLiteral("5390 0754 7034");
       },
       {}},
      {"RF wrong",
       [](PaymentOrder& o) {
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
         o.prejemnik.iban = QStringLiteral("029220012345671");
         o.placnik.naziv = QStringLiteral(u"Ж");
       },
       {{CheckedField::PayerNaziv,
         QStringLiteral(u"Znakov »Ж« QR koda ne more zapisati; v kodi bodo zapisani kot »?«.")},
        {CheckedField::RecipientIban, wrongDigit}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaymentOrder order = ValidOrder();
    c.change(order);
    const std::vector<FieldWarning> warnings = CheckOrderFields(order);
    ASSERT_EQ(warnings.size(), c.expected.size())
        << FieldWarningLines(warnings).join('\n').toStdString();
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_EQ(warnings[i].field, c.expected[i].field);
      EXPECT_EQ(warnings[i].message.toStdString(), c.expected[i].message.toStdString());
    }
  }
}

TEST(FieldChecks, LettersAreCheckedOnlyForTheSymbol) {
  PaymentOrder order = ValidOrder();
  order.namen = QStringLiteral(u"Иван");
  EXPECT_TRUE(CheckOrderFields(order, {.symbolLetters = false}).empty());
  EXPECT_EQ(FieldWarningLines(CheckOrderFields(order)),
            QStringList{QStringLiteral(
                u"Namen plačila: Znakov »Иван« QR koda ne more zapisati; v kodi bodo "
                u"zapisani kot »?«.")});
}

}  // namespace
}  // namespace nalogar
