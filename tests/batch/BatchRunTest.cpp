// A batch run from the marked payers to the print seam: which payer lands on
// which sheet and part, what is refused, previews, stopping, the summary.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "batch/BatchFixture.h"
#include "batch/BatchRun.h"
#include "core/UpnQrPayload.h"
#include "platform/ReportPdfProbe.h"
#include "platform/print/PrintOutput.h"
#include "platform/settings/SettingsKeys.h"
#include "support/ScriptedPresenter.h"

namespace nalogar {
namespace {

using test::Payer;
using test::Payers;
using test::Recipient;

class BatchRun : public ::testing::Test {
 protected:
  BatchOptions Options(SheetType type, bool preview = false) {
    BatchOptions o;
    o.type = type;
    o.preview = preview;
    o.rok = QDate(2025, 5, 2);
    return o;
  }
  BatchResult Run(const QList<PayerEntry>& marked, const BatchOptions& options,
                  const report::PageProgress& progress = {}) {
    return RunBatch(PlanBatch(marked, Recipient(), options), options.preview, progress);
  }

  QTemporaryDir dir;
  test::RecordingSink sink{dir.path()};
  test::ScriptedPresenter messages;

  void SetUp() override { report::SetPrintSink(&sink); }
  void TearDown() override { report::SetPrintSink(nullptr); }
};

TEST(BatchOrder, IsThePayerRowToTheRecipientWithANewOrdersMarks) {
  BatchOptions options;
  options.tiskajRok = true;
  options.rok = QDate(2025, 5, 2);
  const PaymentOrder o = BatchOrder(Payer(QStringLiteral("Ana")), Recipient(), options);
  EXPECT_EQ(o.placnik.iban, QStringLiteral("056000000012333"));
  EXPECT_EQ(o.placnik.naziv, QStringLiteral("Ana"));
  EXPECT_EQ(o.placnik.kraj, QStringLiteral("Ljubljana"));
  EXPECT_TRUE(o.placnik.ref1.isEmpty() && o.placnik.ref2.isEmpty());
  EXPECT_EQ(o.prejemnik.ref1, QStringLiteral("SI00"));  // the reference the payer pays under
  EXPECT_EQ(o.prejemnik.ref2, QStringLiteral("2025-Ana"));
  EXPECT_EQ(o.prejemnik.iban, QStringLiteral("029220012345670"));
  EXPECT_EQ(o.prejemnik.naziv, QStringLiteral(u"Društvo Žerjav"));
  EXPECT_EQ(o.kodanamena, QStringLiteral("OTHR"));
  EXPECT_EQ(o.znesek, Money::FromCents(2550));
  EXPECT_TRUE(o.polog);
  EXPECT_FALSE(o.dvig || o.nujno);
  EXPECT_TRUE(o.tiskajRok);
  EXPECT_EQ(o.rok, QDate(2025, 5, 2));
}

TEST_F(BatchRun, WithoutPreviewTheWholeRunIsOnePrintJobInOrder) {
  const BatchResult result = Run(Payers(QStringLiteral("A B C D E")), Options(SheetType::Triple));
  EXPECT_EQ(sink.jobs, 1);
  EXPECT_EQ(sink.previews, 0);
  EXPECT_EQ(sink.pages, (QList<QStringList>{{"A", "B", "C"}, {"D", "E", ""}}));
  EXPECT_EQ(result.sheetsOut, 2);
  EXPECT_EQ(BatchSummary(result), QStringLiteral(u"Poslano na tiskalnik »Tiskalnik«, listov: 2."));
  EXPECT_TRUE(messages.texts().isEmpty());  // the window shows the summary
}

TEST_F(BatchRun, ARefusedOrderTakesNoPartAndIsListedOnceAtTheEnd) {
  QList<PayerEntry> marked = Payers(QStringLiteral("A B C D E"));
  marked[1].kodanamena = QStringLiteral("XXXX");      // the purpose code fails the check
  marked[3].naslov = QString(400, QLatin1Char('x'));  // no symbol can hold this payer
  const BatchResult result = Run(marked, Options(SheetType::Triple));
  // The neighbours keep their sheet: A, C and E share the first one.
  EXPECT_EQ(sink.pages, (QList<QStringList>{{"A", "C", "E"}}));
  ASSERT_EQ(result.refused.size(), 2u);
  EXPECT_EQ(BatchSummary(result),
            QStringLiteral(u"Poslano na tiskalnik »Tiskalnik«, listov: 1.\r\n\r\n"
                           u"Teh plačnikov ni bilo mogoče natisniti:\r\n"
                           u"B, Ljubljana – Napačna koda namena, prosimo preverite.\r\n"
                           u"D, Ljubljana – ") +
                *CheckQrOrderSize(BatchOrder(marked[3], Recipient(), {})));

  // Nobody left: nothing is printed, and the summary still says why.
  sink.pages.clear();
  marked = Payers(QStringLiteral("F"));
  marked[0].kodanamena.clear();
  const BatchResult none = Run(marked, Options(SheetType::Single));
  EXPECT_EQ(sink.jobs, 1);
  EXPECT_TRUE(sink.pages.isEmpty());
  EXPECT_EQ(BatchSummary(none), QStringLiteral(u"Teh plačnikov ni bilo mogoče natisniti:\r\n"
                                               u"F, Ljubljana – Napačna koda namena, prosimo "
                                               u"preverite."));
}

TEST_F(BatchRun, PayersTheChecksDoubtArePrintedAndListedAtTheEnd) {
  QList<PayerEntry> marked = Payers(QStringLiteral("A B C"));
  marked[0].iban = QStringLiteral("056000000012334");  // one digit wrong
  marked[2].ref1 = QStringLiteral("SI12");
  marked[2].ref2 = QStringLiteral("2024005");
  const BatchResult result = Run(marked, Options(SheetType::Triple));
  EXPECT_EQ(sink.pages, (QList<QStringList>{{"A", "B", "C"}}));
  EXPECT_EQ(BatchSummary(result).toStdString(),
            QStringLiteral(u"Poslano na tiskalnik »Tiskalnik«, listov: 1.\r\n\r\n"
                           u"Pri teh plačnikih preverjanje podatkov opozarja:\r\n"
                           u"A, Ljubljana – IBAN plačnika: Kontrolni cifri računa se ne ujemata "
                           u"z ostalimi: preverite, ali je katera cifra napačna ali sta dve "
                           u"zamenjani.\r\n"
                           u"C, Ljubljana – Referenca prejemnika: Zadnja cifra reference SI12 je "
                           u"kontrolna in se ne ujema z ostalimi: preverite, ali je katera cifra "
                           u"napačna ali sta dve zamenjani.")
                .toStdString());
}

TEST_F(BatchRun, ATripleRunMayStartOnTheMiddleOrBottomPart) {
  BatchOptions options = Options(SheetType::Triple);
  options.firstPart = 3;
  Run(Payers(QStringLiteral("A B C D E")), options);
  options.firstPart = 2;
  Run(Payers(QStringLiteral("F")), options);
  EXPECT_EQ(sink.pages,
            (QList<QStringList>{{"", "", "A"}, {"B", "C", "D"}, {"E", "", ""}, {"", "F", ""}}));
}

TEST_F(BatchRun, WithPreviewEachSheetIsShownAndAClosedOneIsSkipped) {
  SettingsStore().Write(keys::qr3::Predogled, false);
  sink.printFromPreview = {false, true};
  const BatchResult result =
      Run(Payers(QStringLiteral("A B C D E F")), Options(SheetType::Triple, true));
  EXPECT_EQ(sink.previews, 2);
  EXPECT_EQ(sink.jobs, 0);
  EXPECT_EQ(sink.pages, (QList<QStringList>{{"A", "B", "C"}, {"D", "E", "F"}}));
  EXPECT_EQ(result.sheetsOut, 1);
  // The window's choice was used and the form's own setting is untouched.
  EXPECT_FALSE(SettingsStore().Read(keys::qr3::Predogled));
  EXPECT_TRUE(BatchSummary(result).isEmpty());

  SettingsStore().Write(keys::qr1::Predogled, true);
  Run(Payers(QStringLiteral("G H")), Options(SheetType::Single, false));
  EXPECT_EQ(sink.jobs, 1);
  EXPECT_EQ(sink.previews, 2);
  EXPECT_TRUE(SettingsStore().Read(keys::qr1::Predogled));
}

TEST_F(BatchRun, StoppingEndsBeforeTheNextSheetAndSaysHowManyWentOut) {
  int asked = 0;
  const BatchResult result = Run(Payers(QStringLiteral("A B C D E F G H I")),
                                 Options(SheetType::Single), [&](int done, int count) {
                                   ++asked;
                                   EXPECT_EQ(count, 9);
                                   return done < 3;
                                 });
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.sheetsOut, 3);
  EXPECT_EQ(sink.pages.size(), 3);
  EXPECT_EQ(BatchSummary(result),
            QStringLiteral(u"Tiskanje je bilo ustavljeno. Na tiskalnik je bilo poslanih 3 od 9 "
                           u"listov."));
}

TEST_F(BatchRun, SingleSheetsCarryTheAddressAndTheLetterTripleSheetsNeither) {
  BatchOptions options = Options(SheetType::Single);
  options.naslov = true;
  options.rtf = true;
  options.rtfPath = dir.filePath(QStringLiteral("ni.rtf"));
  const BatchJob single = PlanBatch(Payers(QStringLiteral("A B")), Recipient(), options);
  ASSERT_EQ(single.sheets.size(), 2u);
  for (const SheetOrders& sheet : single.sheets) {
    EXPECT_TRUE(sheet.envelope);
    EXPECT_EQ(sheet.letter, options.rtfPath);
  }
  // The missing letter is told once for the run, not once per sheet.
  RunBatch(single, false);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Izbran RTF dokument ne obstaja.")});

  options.type = SheetType::Triple;
  const BatchJob triple = PlanBatch(Payers(QStringLiteral("A B")), Recipient(), options);
  ASSERT_EQ(triple.sheets.size(), 1u);
  EXPECT_FALSE(triple.sheets[0].envelope);
  EXPECT_TRUE(triple.sheets[0].letter.isEmpty());
}

TEST_F(BatchRun, IntoAPdfFileEverySheetIsOnePageInOrderAndNothingGoesToThePrinter) {
  const QString pdf = dir.filePath(QStringLiteral("paket.pdf"));
  const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bor"), QStringLiteral("Cene")};
  const BatchResult result = RunBatchToPdf(
      PlanBatch(Payers(names.join(' ')), Recipient(), Options(SheetType::Single)), pdf, true);
  EXPECT_EQ(sink.jobs + sink.previews, 0);
  EXPECT_EQ(result.sheetsOut, 3);
  EXPECT_EQ(
      BatchSummary(result),
      QStringLiteral(u"Zapisano v datoteko »%1«, listov: 3.").arg(QDir::toNativeSeparators(pdf)));
  // The form's "Datum plačila" box, which no item covers, is tinted on the
  // blank form behind every page.
  const QPoint dateBox(qRound(171.0 / 25.4 * 50), qRound(241.0 / 25.4 * 50));
  for (int page = 1; page <= 3; ++page) {
    const auto words = test::ReadPdfWords(pdf, page);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(bool(test::FindWord(words, names[i])), i == page - 1) << page << " " << i;
    EXPECT_NE(test::RasterizePdf(pdf, 50, page).pixelColor(dateBox), QColor(Qt::white)) << page;
  }
  EXPECT_TRUE(test::ReadPdfWords(pdf, 4).empty());
}

TEST_F(BatchRun, AStoppedOrFailedRunIntoAPdfLeavesNoFile) {
  const auto job = [this] {
    return PlanBatch(Payers(QStringLiteral("A B C D E")), Recipient(), Options(SheetType::Single));
  };
  const QString pdf = dir.filePath(QStringLiteral("paket.pdf"));
  const BatchResult stopped =
      RunBatchToPdf(job(), pdf, false, [](int done, int) { return done < 2; });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(BatchSummary(stopped),
            QStringLiteral(u"Zapisovanje je bilo ustavljeno, zato datoteka PDF ni bila zapisana."));

  const QString blocked = dir.filePath(QStringLiteral("ni/paket.pdf"));
  const BatchResult failed = RunBatchToPdf(job(), blocked, true);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.sheetsOut, 0);
  EXPECT_TRUE(BatchSummary(failed).startsWith(
      QStringLiteral(u"Datoteke »%1« ni mogoče zapisati.").arg(QDir::toNativeSeparators(blocked))));
  EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

}  // namespace
}  // namespace nalogar
