#include "support/SampleOrders.h"

namespace nalogar::test {

PaymentOrder FullOrder() {
  PaymentOrder o;
  o.placnik = {QStringLiteral("056000000012333"),
               QStringLiteral("SI00"),
               QStringLiteral("11-22"),
               QStringLiteral(u"Janez Novak"),
               QStringLiteral(u"Šmartinska cesta 12"),
               QStringLiteral(u"1000 Ljubljana")};
  o.prejemnik = {QStringLiteral("029220012345670"), QStringLiteral("SI12"),
                 QStringLiteral("2024004"),         QStringLiteral(u"Društvo Žerjav"),
                 QStringLiteral(u"Čopova ulica 3"), QStringLiteral(u"2000 Maribor")};
  o.znesek = Money::FromCents(123456);
  o.kodanamena = QStringLiteral(u"gdsv - Nakup/prodaja blaga ali storitve");
  o.namen = QStringLiteral(u"Članarina za leto 2025 in vpisnina");
  o.rok = QDate(2025, 3, 31);
  o.tiskajRok = true;
  o.polog = true;
  o.dvig = false;
  o.nujno = true;
  return o;
}

FormPart FullOcrPart() {
  FormPart part(FullOrder());
  part.order.prejemnik.iban = QStringLiteral("012340123456716 (Moje podjetje)");
  part.order.prejemnik.ref2 = QStringLiteral("12343");
  part.bic = QStringLiteral("LJBASI2X");
  part.datum = QDate(2025, 4, 15);
  part.tiskajDatum = true;
  part.izjava = true;
  return part;
}

FormPart WorkedOcrExample() {
  FormPart part = FullOcrPart();
  part.order.prejemnik.iban = QStringLiteral("012340123456789 (Moje podjetje)");
  part.order.prejemnik.ref2 = QStringLiteral("12345");
  return part;
}

}  // namespace nalogar::test
