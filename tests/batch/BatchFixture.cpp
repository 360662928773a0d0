#include "batch/BatchFixture.h"

#include <QDir>

namespace nalogar::test {

PayerPages::PayerPages(PdfFilePrintSink& sink) {
  sink.onPage = [this](const report::Report& page) {
    QStringList payers;
    for (const char* name : {"lPlNaslov1", "l2PlNaslov1", "l3PlNaslov1"}) {
      const report::ReportItem* item = page.find(QString::fromLatin1(name));
      if (item) payers << (item->enabled ? item->text : QString());
    }
    pages << payers;
  };
}

PayerEntry Payer(const QString& naziv, const char* kodanamena) {
  PayerEntry p;
  p.iban = QStringLiteral("056000000012333");
  p.naziv = naziv;
  p.naslov = QStringLiteral(u"Šmartinska cesta 12");
  p.kraj = QStringLiteral(u"Ljubljana");
  p.kodanamena = QString::fromLatin1(kodanamena);
  p.namen = QStringLiteral(u"Članarina");
  p.ref1 = QStringLiteral("SI00");
  p.ref2 = QStringLiteral("2025-") + naziv;
  p.znesek = Money::FromCents(2550);
  p.hasZnesek = true;
  return p;
}

QList<PayerEntry> Payers(const QString& names) {
  QList<PayerEntry> payers;
  for (const QString& name : names.split(QLatin1Char(' '))) payers << Payer(name);
  return payers;
}

AccountEntry Recipient() {
  return {7,
          QStringLiteral("029220012345670"),
          QStringLiteral(u"Društvo Žerjav"),
          QStringLiteral(u"Čopova ulica 3"),
          QStringLiteral(u"Maribor"),
          QString()};
}

}  // namespace nalogar::test
