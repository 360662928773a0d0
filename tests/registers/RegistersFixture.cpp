#include "RegistersFixture.h"

#include <gtest/gtest.h>

#include "registers/RegisterStore.h"

namespace nalogar::test {

QList<PayerEntry> SamplePayers() {
  PayerEntry a;
  a.iban = "056000000012345";
  a.naziv = u"Čebelarstvo Šuštar"_qs;
  a.naslov = u"Žabja ulica 3"_qs;
  a.kraj = u"1000 Ljubljana"_qs;
  a.kodanamena = "RENT";
  a.namen = u"Najemnina čćđšž ČĆĐŠŽ"_qs;
  a.ref1 = "SI12";
  a.ref2 = "2024-15";
  a.znesek = Money::FromUnits(125000);
  a.hasZnesek = true;

  PayerEntry b;
  b.iban = "029000001234567";
  b.naziv = u"Đurđa Ćosić"_qs;
  b.naslov = "Cesta 1";
  b.kraj = "2000 Maribor";
  b.kodanamena = "OTHR";
  b.namen = "Članarina";
  b.ref1 = "SI00";
  b.ref2 = "7";
  b.znesek = Money::FromUnits(1000000);
  b.hasZnesek = true;

  PayerEntry c;  // saved from an OCR form: no amount
  c.naziv = "Janez Novak";
  c.kodanamena = "PRCP";
  return {a, b, c};
}

AccountEntry SampleAccount(const QString& naziv) {
  return {0, "056000000099999", naziv, u"Trg 5"_qs, u"3000 Celje"_qs, {}};
}

void AddPayers(const QList<PayerEntry>& payers) {
  for (const PayerEntry& payer : payers) ASSERT_FALSE(InsertPayer(Database(), payer));
}

void AddAccount(const AccountEntry& account) { ASSERT_FALSE(InsertAccount(Database(), account)); }

QList<PayerEntry> WithoutIds(QList<PayerEntry> payers) {
  for (PayerEntry& payer : payers) payer.id = 0;
  return payers;
}

}  // namespace nalogar::test
