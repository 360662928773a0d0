#include <gtest/gtest.h>

#include "core/RegisterEntries.h"

namespace nalogar {
namespace {

// Texts that only show are cut to their columns and named; a code or a
// reference that would become another one if cut is refused instead.
TEST(PayerColumns, LongTextsAreCutAndNamedLongCodesRefused) {
  const QString fifty(50, u'ž');
  const QString astral = QString(49, u'a') + u"𝄞"_qs;  // the 50th character is two units
  const struct {
    const char* what;
    void (*change)(PayerEntry&);
    QStringList cut;
    const char16_t* refusal;
  } cases[] = {
      {"all at their columns' sizes", [](PayerEntry&) {}, {}, u""},
      {"long texts, one by many letters",
       [](PayerEntry& p) {
         p.naziv += u"x";
         p.naslov += u"x";
         p.kraj += u"x";
         p.namen += QString(100, u'y');
       },
       {"Naziv", "Naslov", "Kraj", "Namen"},
       u""},
      {"a long purpose code",
       [](PayerEntry& p) { p.kodanamena = "RENTX"; },
       {},
       u"Koda namena je daljša od 4 znakov."},
      {"a long reference model",
       [](PayerEntry& p) { p.ref1 = "SI123"; },
       {},
       u"Koda ref je daljša od 4 znakov."},
      {"a long reference",
       [](PayerEntry& p) { p.ref2 += u"1"; },
       {},
       u"Referenca je daljša od 30 znakov."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PayerEntry payer{0,      "056000000012345", fifty,   fifty, fifty, "RENT", fifty,
                     "SI12", QString(30, u'7'), Money(), false};
    c.change(payer);
    const PayerColumnFit fit = FitPayerColumns(payer);
    EXPECT_EQ(fit.cut, c.cut);
    EXPECT_EQ(fit.refusal, QString::fromUtf16(c.refusal));
    if (!fit.ok()) continue;
    for (const QString* text :
         {&fit.payer.naziv, &fit.payer.naslov, &fit.payer.kraj, &fit.payer.namen})
      EXPECT_EQ(*text, fifty);
  }
  PayerEntry payer;
  payer.naziv = astral;
  EXPECT_EQ(FitPayerColumns(payer).payer.naziv, QString(49, u'a'));  // never half a letter
}

}  // namespace
}  // namespace nalogar
