#include <gtest/gtest.h>

#include "registers/Pickers.h"

namespace nalogar {
namespace {

PayerEntry SamplePayer() {
  PayerEntry p;
  p.id = 7;
  p.iban = "056000000012345";
  p.naziv = u"Žiga Čuk"_qs;
  p.naslov = u"Šolska 1"_qs;
  p.kraj = "1000 Ljubljana";
  p.kodanamena = "RENT";
  p.namen = "Najemnina";
  p.ref1 = "SI12";
  p.ref2 = "1234-56";
  p.znesek = Money::FromCents(1250);
  p.hasZnesek = true;
  return p;
}

TEST(ApplyPayer, FillsPayerPurposeRecipientReferenceAndAmount) {
  PaymentOrder order;
  order.placnik.ref1 = "SI00";  // the payer's own reference is not in the register
  order.prejemnik.naziv = "Prejemnik";
  ApplyPayer(SamplePayer(), order);

  EXPECT_EQ(order.placnik.iban, "056000000012345");
  EXPECT_EQ(order.placnik.naziv, u"Žiga Čuk"_qs);
  EXPECT_EQ(order.placnik.naslov, u"Šolska 1"_qs);
  EXPECT_EQ(order.placnik.kraj, "1000 Ljubljana");
  EXPECT_EQ(order.placnik.ref1, "SI00");
  EXPECT_EQ(order.kodanamena, "RENT");
  EXPECT_EQ(order.namen, "Najemnina");
  EXPECT_EQ(order.prejemnik.ref1, "SI12");
  EXPECT_EQ(order.prejemnik.ref2, "1234-56");
  EXPECT_EQ(order.prejemnik.naziv, "Prejemnik");
  EXPECT_EQ(order.znesek, Money::FromCents(1250));
}

TEST(ApplyPayer, OcrFormsKeepTheirAmount) {
  PaymentOrder order;
  order.znesek = Money::FromCents(99);
  ApplyPayer(SamplePayer(), order, PayerAmount::Leave);
  EXPECT_EQ(order.znesek, Money::FromCents(99));
  EXPECT_EQ(order.placnik.iban, "056000000012345");
}

TEST(ApplyPayer, PayerFromOrderIsTheReverseMapping) {
  PaymentOrder order;
  ApplyPayer(SamplePayer(), order);
  order.kodanamena = "RENT - Plačilo najemnine";
  PayerEntry expected = SamplePayer();
  expected.id = 0;
  EXPECT_EQ(PayerFromOrder(order), expected);
  EXPECT_FALSE(PayerFromOrder(order, PayerAmount::Leave).hasZnesek);
}

TEST(ApplyAccount, FillsRecipientOnly) {
  AccountEntry account{3,         "029000001234567", "Moje podjetje",
                       "Cesta 2", "2000 Maribor",    "BAKOSI2X"};
  PaymentOrder order;
  order.prejemnik.ref1 = "SI12";
  ApplyAccount(account, order);
  EXPECT_EQ(order.prejemnik.iban, "029000001234567");
  EXPECT_EQ(order.prejemnik.naziv, "Moje podjetje");
  EXPECT_EQ(order.prejemnik.naslov, "Cesta 2");
  EXPECT_EQ(order.prejemnik.kraj, "2000 Maribor");
  EXPECT_EQ(order.prejemnik.ref1, "SI12");
  EXPECT_TRUE(order.placnik.iban.isEmpty());
}

TEST(PickerSeams, ScriptedPickersAnswerUntilRestored) {
  SetPayerPicker([](QWidget*) { return std::optional<PayerEntry>(SamplePayer()); });
  SetAccountPicker([](QWidget*) { return std::optional<AccountEntry>(); });
  EXPECT_EQ(PickPayer(nullptr), SamplePayer());
  EXPECT_FALSE(PickAccount(nullptr).has_value());
  SetPayerPicker(nullptr);
  SetAccountPicker(nullptr);
}

}  // namespace
}  // namespace nalogar
