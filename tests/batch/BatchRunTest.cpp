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
#include "support/DamagedSymbols.h"
#include "support/ScriptedPresenter.h"
#include "support/StoredPrintKeys.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using test::Payer;
using test::Payers;
using test::Recipient;

// After a run that left some marked payers out.
const QString kStillMarked =
    u"Natisnjeni plačniki niso več izbrani: izbrani so ostali tisti, ki niso bili natisnjeni."_qs;

class BatchRun : public ::testing::Test {
 protected:
  BatchOptions Options(const SheetForm* type, bool preview = false) {
    BatchOptions o;
    o.form = type;
    o.preview = preview;
    o.rok = QDate(2025, 5, 2);
    return o;
  }
  BatchResult Run(const QList<PayerEntry>& marked, const BatchOptions& options,
                  const report::PageProgress& progress = {}) {
    BatchJob job = PlanBatch(marked, Recipient(), options);
    return RunBatch(job, BatchTarget(options), progress);
  }

  QTemporaryDir dir;
  test::PdfFilePrintSink sink{dir.path()};
  test::PayerPages payers{sink};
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
  const BatchResult result = Run(Payers(QStringLiteral("A B C D E")), Options(&Form("qr3")));
  EXPECT_EQ(sink.prints(), 1);
  EXPECT_EQ(sink.previews(), 0);
  EXPECT_EQ(payers.pages, (QList<QStringList>{{"A", "B", "C"}, {"D", "E", ""}}));
  EXPECT_EQ(result.sheetsOut, 2);
  EXPECT_EQ(BatchSummary(result), QStringLiteral(u"Poslano na tiskalnik »PDF«, listov: 2."));
  EXPECT_TRUE(messages.texts().isEmpty());  // the window shows the summary
}

TEST_F(BatchRun, ARefusedOrderTakesNoPartAndIsToldBeforeTheRunAndAfterIt) {
  QList<PayerEntry> marked = Payers(QStringLiteral("A B C D E F"));
  marked[1].kodanamena = QStringLiteral("XXXX");      // the purpose code fails the check
  marked[3].naslov = QString(400, QLatin1Char('x'));  // no symbol can hold this payer
  marked[4].znesek = Money::FromUnits(19990);         // 1,999: never rounded
  marked[5].naziv = QStringLiteral(u"F\nG");          // a line break from an old import
  const BatchOptions options = Options(&Form("qr3"));
  BatchJob job = PlanBatch(marked, Recipient(), options);
  const QString refused =
      QStringLiteral(
          u"Teh plačnikov ni mogoče natisniti:\r\n"
          u"B, Ljubljana – Koda namena: Napačna koda namena, prosimo preverite.\r\n"
          u"D, Ljubljana – Ulica plačnika: ") +
      *CheckQrOrderSize(BatchOrder(marked[3], Recipient(), {})) +
      QStringLiteral(
          u"\r\nE, Ljubljana – Znesek: Znesek \"1,999\" ima več kot dve decimalki."
          u"\r\nF\nG, Ljubljana – Naziv plačnika: Besedilo vsebuje kontrolni znak (na "
          u"primer prelom vrstice ali tabulator), ki ga nalog ne more nositi.");
  // The question lists them before anything goes out.
  EXPECT_TRUE(BatchQuestion(job, options).contains(refused))
      << BatchQuestion(job, options).toStdString();
  EXPECT_TRUE(BatchQuestion(job, options).startsWith(u"Natisnili boste 2 plačnika"_qs));
  const BatchResult result = RunBatch(job, BatchTarget(options));
  // The neighbours keep their sheet: A and C share the first one.
  EXPECT_EQ(payers.pages, (QList<QStringList>{{"A", "C", ""}}));
  EXPECT_EQ(BatchSummary(result),
            QStringLiteral(u"Poslano na tiskalnik »PDF«, listov: 1.\r\n\r\n") + refused +
                u"\r\n\r\n"_qs + kStillMarked);
  EXPECT_EQ(result.done, (QList<PayerEntry>{marked[0], marked[2]}));

  // Nobody left: nothing is planned, and the window says why.
  marked = Payers(QStringLiteral("F"));
  marked[0].kodanamena.clear();
  const BatchJob none = PlanBatch(marked, Recipient(), Options(&Form("qr1")));
  EXPECT_FALSE(none.run);
  EXPECT_EQ(NothingToPrintText(none),
            QStringLiteral(u"Nobenega od izbranih plačnikov ni mogoče natisniti.\r\n\r\n"
                           u"Teh plačnikov ni mogoče natisniti:\r\n"
                           u"F, Ljubljana – Koda namena: Napačna koda namena, prosimo "
                           u"preverite."));
}

TEST_F(BatchRun, PayersTheCheckDoubtsAreAskedAboutBeforeTheRunAndPrinted) {
  QList<PayerEntry> marked = Payers(QStringLiteral("A B C"));
  marked[0].iban = QStringLiteral("056000000012334");  // one digit wrong
  marked[2].ref1 = QStringLiteral("SI12");
  marked[2].ref2 = QStringLiteral("2024005");
  const BatchOptions options = Options(&Form("qr3"));
  BatchJob job = PlanBatch(marked, Recipient(), options);
  const QString question = BatchQuestion(job, options);
  const BatchResult result = RunBatch(job, BatchTarget(options));
  EXPECT_EQ(payers.pages, (QList<QStringList>{{"A", "B", "C"}}));
  EXPECT_EQ(BatchSummary(result), QStringLiteral(u"Poslano na tiskalnik »PDF«, listov: 1."));
  EXPECT_TRUE(question.endsWith(u"\r\n\r\nŽelite nadaljevati?"_qs));
  EXPECT_TRUE(question.contains(
      QStringLiteral(u"Pri teh plačnikih preverjanje podatkov opozarja:\r\n"
                     u"A, Ljubljana – IBAN plačnika: Kontrolni cifri računa se ne ujemata "
                     u"z ostalimi: preverite, ali je katera cifra napačna ali sta dve "
                     u"zamenjani.\r\n"
                     u"C, Ljubljana – Referenca prejemnika: Zadnja cifra reference SI12 je "
                     u"kontrolna in se ne ujema z ostalimi: preverite, ali je katera cifra "
                     u"napačna ali sta dve zamenjani.")))
      << question.toStdString();
}

// A sheet whose symbol does not read back is left out before anything goes
// out; its payers are told with the part, and the run goes on without it.
TEST_F(BatchRun, ASheetWhoseSymbolDoesNotReadBackIsLeftOutAndTheRunGoesOn) {
  const test::DamagedSymbols damaged(test::Damage::Wiped, [](const PaymentOrder& order) {
    return order.placnik.naziv == QStringLiteral("E");
  });
  const QString pdf = dir.filePath(QStringLiteral("paket.pdf"));
  // Each payer is told of their own part: E's symbol does not read, D and F
  // share its sheet.
  const QString left =
      u"Teh plačnikov ni mogoče natisniti:\r\n"
      u"D, Ljubljana – nalog v zgornjem delu obrazca ni bil natisnjen, ker se na istem listu "
      u"koda QR v srednjem delu obrazca ob preverjanju ne prebere nazaj v podatke naloga\r\n"
      u"E, Ljubljana – koda QR v srednjem delu obrazca se ob preverjanju ne prebere nazaj v "
      u"podatke naloga (list ni bil natisnjen)\r\n"
      u"F, Ljubljana – nalog v spodnjem delu obrazca ni bil natisnjen, ker se na istem listu "
      u"koda QR v srednjem delu obrazca ob preverjanju ne prebere nazaj v podatke naloga"_qs +
      u"\r\n\r\n"_qs + kStillMarked;
  const struct {
    OutputTarget target;
    const char* told;
  } cases[] = {
      {OutputTarget::Printer(), "Poslano na tiskalnik »PDF«, listov: 2."},
      {OutputTarget::Pdf(pdf, false), "Zapisano v datoteko »%1«, listov: 2."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.target.kind));
    payers.pages.clear();
    BatchJob job =
        PlanBatch(Payers(QStringLiteral("A B C D E F G")), Recipient(), Options(&Form("qr3")));
    const BatchResult result = RunBatch(job, c.target);
    EXPECT_EQ(result.sheetsOut, 2);
    // What went out is done: A to C and G, never D to F.
    EXPECT_EQ(result.done.size(), 4);
    EXPECT_EQ(BatchSummary(result),
              QString::fromUtf8(c.told).arg(QDir::toNativeSeparators(pdf)) + u"\r\n\r\n"_qs + left);
    if (c.target.kind == TargetKind::Printer) {
      EXPECT_EQ(payers.pages, (QList<QStringList>{{"A", "B", "C"}, {"G", "", ""}}));
    }
  }
  EXPECT_EQ(sink.prints(), 1);
  const auto words = test::ReadPdfWords(pdf, 2);
  EXPECT_TRUE(test::FindWord(words, QStringLiteral("G")));
  EXPECT_TRUE(test::ReadPdfWords(pdf, 3).empty());

  // Stopped and resumed: the next payer is counted among the sheets that went out.
  payers.pages.clear();
  BatchJob job =
      PlanBatch(Payers(QStringLiteral("A B C D E F G")), Recipient(), Options(&Form("qr3")));
  const BatchResult stopped =
      RunBatch(job, OutputTarget::Printer(), [](int done, int) { return done < 1; });
  ASSERT_TRUE(stopped.next);
  EXPECT_EQ(stopped.next->naziv, QStringLiteral("G"));
  EXPECT_EQ(stopped.done.size(), 3);
}

// Symbols the offsets push under the texts: every sheet is left out, and the
// summary says where to look.
TEST_F(BatchRun, SheetsLeftOutForTheirOffsetsSayToCheckThem) {
  SettingsStore().Write(keys::qr3::ZamikQRLevo, 140);
  BatchJob job = PlanBatch(Payers(QStringLiteral("A B")), Recipient(), Options(&Form("qr3")));
  const BatchResult result = RunBatch(job, OutputTarget::Printer());
  EXPECT_EQ(result.sheetsOut, 0);
  EXPECT_TRUE(result.done.isEmpty());
  EXPECT_EQ(result.refused.size(), 2u);
  EXPECT_TRUE(BatchSummary(result).endsWith(u"Preverite zamike v nastavitvah tiskanja."_qs))
      << BatchSummary(result).toStdString();
  SettingsStore().Write(keys::qr3::ZamikQRLevo, 0);
}

TEST_F(BatchRun, ATripleRunMayStartOnTheMiddleOrBottomPart) {
  BatchOptions options = Options(&Form("qr3"));
  options.firstPart = 3;
  Run(Payers(QStringLiteral("A B C D E")), options);
  options.firstPart = 2;
  Run(Payers(QStringLiteral("F")), options);
  EXPECT_EQ(payers.pages,
            (QList<QStringList>{{"", "", "A"}, {"B", "C", "D"}, {"E", "", ""}, {"", "F", ""}}));
}

TEST_F(BatchRun, WithPreviewEachSheetIsShownAndAClosedOneIsSkipped) {
  SettingsStore().Write(keys::qr3::Predogled, false);
  sink.printFromPreview = {false, true};
  const BatchResult result =
      Run(Payers(QStringLiteral("A B C D E F")), Options(&Form("qr3"), true));
  EXPECT_EQ(sink.previews(), 2);
  EXPECT_EQ(sink.prints(), 0);
  EXPECT_EQ(payers.pages, (QList<QStringList>{{"A", "B", "C"}, {"D", "E", "F"}}));
  EXPECT_EQ(result.sheetsOut, 1);
  // The window's choice was used and the form's own setting is untouched.
  EXPECT_FALSE(SettingsStore().Read(keys::qr3::Predogled));
  EXPECT_TRUE(BatchSummary(result).isEmpty());

  SettingsStore().Write(keys::qr1::Predogled, true);
  Run(Payers(QStringLiteral("G H")), Options(&Form("qr1"), false));
  EXPECT_EQ(sink.prints(), 1);
  EXPECT_EQ(sink.previews(), 2);
  EXPECT_TRUE(SettingsStore().Read(keys::qr1::Predogled));
}

TEST_F(BatchRun, StoppingEndsBeforeTheNextSheetAndSaysHowManyWentOut) {
  int asked = 0;
  const BatchResult result = Run(Payers(QStringLiteral("A B C D E F G H I")), Options(&Form("qr1")),
                                 [&](int done, int count) {
                                   ++asked;
                                   EXPECT_EQ(count, 9);
                                   return done < 3;
                                 });
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(result.sheetsOut, 3);
  EXPECT_EQ(payers.pages.size(), 3);
  // The user can go on from the payer the next sheet would have started with.
  ASSERT_TRUE(result.next);
  EXPECT_EQ(result.next->naziv, QStringLiteral("D"));
  EXPECT_EQ(result.done.size(), 3);
  EXPECT_EQ(BatchSummary(result),
            QStringLiteral(u"Tiskanje je bilo ustavljeno. Na tiskalnik je bilo poslanih 3 od 9 "
                           u"listov.\r\n\r\nNaslednji list bi se začel s plačnikom »D, "
                           u"Ljubljana«. Natisnjeni plačniki niso več izbrani: ko boste "
                           u"pripravljeni, nadaljujte s tiskanjem izbranih."));
}

TEST_F(BatchRun, SingleSheetsCarryTheAddressAndTheLetterTripleSheetsNeither) {
  BatchOptions options = Options(&Form("qr1"));
  options.naslov = true;
  options.rtf = true;
  options.rtfPath = dir.filePath(QStringLiteral("pismo.rtf"));
  test::WriteBytes(options.rtfPath, "{\\rtf1\\ansi Spo\\'9atovani,\\par}");
  BatchJob single = PlanBatch(Payers(QStringLiteral("A B")), Recipient(), options);
  ASSERT_EQ(single.sheets(), 2);
  for (int sheet = 0; sheet < 2; ++sheet) {
    QString error;
    const report::Report* page = single.run->page(sheet, error);
    ASSERT_TRUE(page) << error.toStdString();
    EXPECT_TRUE(page->item(QStringLiteral("lNaslov1")).enabled);
    EXPECT_EQ(page->item(QStringLiteral("lNaslov1")).text, sheet == 0 ? u"A"_qs : u"B"_qs);
    EXPECT_TRUE(page->item(QStringLiteral("QRRichText")).document);
  }

  // A missing letter is told once, in the question before the run; the run
  // itself opens no window.
  options.rtfPath = dir.filePath(QStringLiteral("ni.rtf"));
  single = PlanBatch(Payers(QStringLiteral("A B")), Recipient(), options);
  ASSERT_EQ(single.sheets(), 2);
  EXPECT_EQ(single.notes, QStringList{QStringLiteral(u"Izbran RTF dokument ne obstaja.")});
  EXPECT_TRUE(BatchQuestion(single, options).contains(single.notes[0]));
  RunBatch(single, BatchTarget(options));
  EXPECT_TRUE(messages.texts().isEmpty());

  options.form = &Form("qr3");
  const BatchJob triple = PlanBatch(Payers(QStringLiteral("A B")), Recipient(), options);
  ASSERT_EQ(triple.sheets(), 1);
  EXPECT_TRUE(triple.notes.isEmpty());  // no letter was read
  QString error;
  const report::Report* page = triple.run->page(0, error);
  ASSERT_TRUE(page) << error.toStdString();
  for (const report::ReportItem& item : page->items())
    EXPECT_FALSE(item.document) << item.name.toStdString();
}

TEST_F(BatchRun, IntoAPdfFileEverySheetIsOnePageInOrderAndNothingGoesToThePrinter) {
  const QString pdf = dir.filePath(QStringLiteral("paket.pdf"));
  const QStringList names{QStringLiteral("Ana"), QStringLiteral("Bor"), QStringLiteral("Cene")};
  BatchJob job = PlanBatch(Payers(names.join(' ')), Recipient(), Options(&Form("qr1")));
  const BatchResult result = RunBatch(job, OutputTarget::Pdf(pdf, true));
  EXPECT_EQ(sink.prints() + sink.previews(), 0);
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
    return PlanBatch(Payers(QStringLiteral("A B C D E")), Recipient(), Options(&Form("qr1")));
  };
  const QString pdf = dir.filePath(QStringLiteral("paket.pdf"));
  BatchJob first = job();
  const BatchResult stopped =
      RunBatch(first, OutputTarget::Pdf(pdf, false), [](int done, int) { return done < 2; });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(BatchSummary(stopped),
            QStringLiteral(u"Zapisovanje je bilo ustavljeno, zato datoteka PDF ni bila zapisana."));

  const QString blocked = dir.filePath(QStringLiteral("ni/paket.pdf"));
  BatchJob second = job();
  const BatchResult failed = RunBatch(second, OutputTarget::Pdf(blocked, true));
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.sheetsOut, 0);
  EXPECT_TRUE(BatchSummary(failed).startsWith(
      QStringLiteral(u"Datoteke »%1« ni mogoče zapisati.").arg(QDir::toNativeSeparators(blocked))));
  EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A file with the blank form behind is a complete order: the printer's
// offsets, which move the print onto pre-printed paper, do not move it.
TEST_F(BatchRun, APdfWithTheBlankFormIsDrawnUnmovedByThePrintersOffsets) {
  const auto words = [this](const char* name) {
    const QString pdf = dir.filePath(QString::fromLatin1(name));
    BatchJob job = PlanBatch(Payers(QStringLiteral("A B C")), Recipient(), Options(&Form("qr3")));
    RunBatch(job, OutputTarget::Pdf(pdf, true));
    return test::ReadPdfWords(pdf);
  };
  const auto unmoved = words("brez.pdf");
  SettingsStore store;
  store.Write(keys::qr3::ZamikLevo2, 38);
  store.Write(keys::qr3::ZamikGor2, 19);
  store.Write(keys::qr3::ZamikLevo, -7);
  const auto withOffsets = words("z.pdf");
  ASSERT_EQ(withOffsets.size(), unmoved.size());
  for (std::size_t i = 0; i < unmoved.size(); ++i) {
    EXPECT_EQ(withOffsets[i].text, unmoved[i].text);
    EXPECT_NEAR(withOffsets[i].left, unmoved[i].left, 0.01) << unmoved[i].text.toStdString();
    EXPECT_NEAR(withOffsets[i].top, unmoved[i].top, 0.01) << unmoved[i].text.toStdString();
  }
}

}  // namespace
}  // namespace nalogar
