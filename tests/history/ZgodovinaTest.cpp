/*
 * Tests of the print-history window TAZgodovina, run against a temporary database with history
 * kept for every job. Each test first prints real jobs through PrintJob or PrepareSheetRun, so
 * that history records exist. It then opens the window and clicks its buttons by object name. File
 * dialogs are answered with whatever path the test has put in m_answer, and prints land as PDF
 * files through the fixture's sink. The checks cover the job list and order table, reprints,
 * saving a past job as PDF again, exporting its orders, a damaged record, and switching history
 * off and on.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include "history/HistoryModel.h"
#include "history/Zgodovina.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsKeys.h"
#include "sheets/FormOrders.h"
#include "sheets/OrdersJson.h"
#include "shell/FileDialog.h"
#include "shell/PdfSave.h"
#include "support/PdfFilePrintSink.h"
#include "support/QrReadBack.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/StoredPrintKeys.h"
#include "support/TempDatabase.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

class ZgodovinaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test needs the database, so nothing runs if it failed to open; its error text is
    // shown.
    ASSERT_TRUE(m_db.ok()) << m_db.error().toStdString();
    // EveryJob makes each finished job add a history record, which every test relies on.
    SetJobHistory(HistoryMode::EveryJob);
    // Each file dialog returns m_answer, so a test sets that path before clicking the button that
    // asks for a file.
    SetFileChooser([this](QWidget*, const FileDialogRequest&) { return m_answer; });
  }
  void TearDown() override {
    // Restores the defaults, so that later tests neither record history nor call a chooser whose
    // lambda points at this destroyed fixture.
    SetJobHistory(HistoryMode::Off);
    SetFileChooser(nullptr);
  }

  // Prints `sheets` sheets of the form, each with its own payer, into a
  // PDF for pre-printed paper, with the middle part moved.
  void PrintJob(const SheetForm& form, int sheets, const QString& pdf) {
    std::vector<SheetOrders> orders;
    // Each sheet gets form.parts() orders, and each payer is named after its sheet and part: the
    // third sheet's first order becomes "Payer3-1".
    for (int s = 0; s < sheets; ++s) {
      SheetOrders sheet;
      for (int part = 1; part <= form.parts(); ++part) {
        FormPart order{test::FullOrder()};
        order.order.placnik.naziv = QStringLiteral("Payer%1-%2").arg(s + 1).arg(part);
        sheet.parts.emplace_back(std::move(order));
      }
      orders.push_back(std::move(sheet));
    }
    // Print settings are read from the form's own settings, so values a test wrote before calling
    // PrintJob take effect.
    PreparedRun prepared =
        PrepareSheetRun(form, std::move(orders), ReadPrintSettings(form.settings));
    // A refusal leaves no run to output, so the job is stopped here.
    ASSERT_FALSE(prepared.refusal);
    // Only a successful output job counts; the tests after it expect its history record.
    ASSERT_TRUE(RunOutputJob(*prepared.run, OutputTarget::Pdf(pdf, false)).ok());
  }
  static QPushButton* Button(TAZgodovina& window, const char* name) {
    // Returns null when no child has that object name; the tests click the result directly.
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
  }

  // Temporary database that history records are written to and that one test damages with SQL.
  test::TempDatabase m_db;
  // Declared before m_sink, which is built from this directory's path.
  QTemporaryDir m_dir;
  test::PdfFilePrintSink m_sink{m_dir.path()};
  // Sends prints to m_sink while the fixture lives; prints() and lastPages() are read from m_sink.
  test::ScopedPrintSink m_scoped{m_sink};
  // Collects the texts the window shows; tests print them when an assertion fails and check the
  // last one.
  test::ScriptedPresenter m_messages{true};
  // The path every file dialog answers with; it starts empty.
  QString m_answer;
};

TEST_F(ZgodovinaTest, ListsJobsNewestFirstAndPrintsTheChosenSheetsAgain) {
  // Two jobs, the qr3 one printed last, so it must appear in the first row.
  PrintJob(Form("qr1"), 3, m_dir.filePath("prvi.pdf"));
  PrintJob(Form("qr3"), 1, m_dir.filePath("drugi.pdf"));
  // Written before the qr1 job is reprinted through sbNatisni; the test then expects exactly one
  // print in the sink.
  SettingsStore().Write(keys::qr1::Predogled, false);

  TAZgodovina window;
  ASSERT_EQ(window.jobs()->model()->rowCount(), 2);
  EXPECT_EQ(window.jobs()->model()->index(0, 1).data().toString(), Form("qr3").title);
  // Column 2 shows the output file with native separators, so the expected path is converted the
  // same way.
  EXPECT_EQ(window.jobs()->model()->index(0, 2).data().toString(),
            QDir::toNativeSeparators(m_dir.filePath("drugi.pdf")));
  EXPECT_EQ(window.orders()->rowCount(), 3);  // the newest is chosen

  // Choosing the older qr1 job of three sheets refills the order table with its rows.
  window.jobs()->setCurrentIndex(window.jobs()->model()->index(1, 0));
  ASSERT_EQ(window.orders()->rowCount(), 3);
  // Row 2, column 2 holds the third sheet's payer, as PrintJob named it.
  EXPECT_EQ(window.orders()->item(2, 2)->text(), u"Payer3-1"_qs);
  // The first and the third sheet, printed again as one job.
  window.orders()->selectRow(0);
  // Adds row 2 to the selection made by selectRow(0), so two rows are selected.
  window.orders()->selectionModel()->select(
      window.orders()->model()->index(2, 0),
      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Button(window, "sbNatisni")->click();
  // One print of two pages, one for each selected sheet.
  EXPECT_EQ(m_sink.prints(), 1);
  EXPECT_EQ(m_sink.lastPages(), 2);
  // The reprint is a job of its own.
  ASSERT_EQ(window.jobs()->model()->rowCount(), 3);
  // Column 3 of the new top row gives the reprint's sheet count, 2.
  EXPECT_EQ(window.jobs()->model()->index(0, 3).data().toInt(), 2);
}

// Saved again from the history with today's offsets (the same as then), a
// job gives the same words at the same places and the same symbols.
TEST_F(ZgodovinaTest, APdfOfAPastJobIsTheOriginalAgain) {
  // Offsets are written before printing and not changed afterwards, so the save from history uses
  // the same ones.
  SettingsStore().Write(keys::qr3::ZamikLevo, 38);
  SettingsStore().Write(keys::qr3::ZamikGor, 19);
  const QString original = m_dir.filePath("original.pdf");
  PrintJob(Form("qr3"), 2, original);
  // Set after the original is printed and before the save from history.
  SetPdfWithForm(false);

  TAZgodovina window;
  m_answer = m_dir.filePath("znova.pdf");
  Button(window, "sbShraniPdf")->click();
  // When the file is missing, the messages the window showed explain why.
  ASSERT_TRUE(QFile::exists(m_answer)) << m_messages.texts().join('\n').toStdString();
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const std::vector<test::PdfWord> before = test::ReadPdfWords(original, page);
    const std::vector<test::PdfWord> after = test::ReadPdfWords(m_answer, page);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].text, before[i].text);
      // Each word must be within 0.01 mm of its place in the original.
      EXPECT_NEAR(after[i].left, before[i].left, 0.01);
      EXPECT_NEAR(after[i].top, before[i].top, 0.01);
    }
    // Rasterised at 300 dpi, where one pixel is 25.4 / 300 ≈ 0.085 mm, so a tolerance of 0.1 mm
    // allows about one pixel.
    const test::FoundQr first = test::FindQrOnPage(test::RasterizePdf(original, 300, page), 300);
    const test::FoundQr again = test::FindQrOnPage(test::RasterizePdf(m_answer, 300, page), 300);
    ASSERT_TRUE(first.found);
    // The decoded symbol bytes must be identical, not just similar in place.
    EXPECT_EQ(again.bytes, first.bytes);
    EXPECT_NEAR(again.leftMm, first.leftMm, 0.1);
    EXPECT_NEAR(again.topMm, first.topMm, 0.1);
  }
}

TEST_F(ZgodovinaTest, TheOrdersOfAJobGoOutAsAnOrdersFileOfTheExportCommand) {
  PrintJob(Form("qr3"), 2, m_dir.filePath("listi.pdf"));
  TAZgodovina window;
  // The export writes its file to this path.
  m_answer = m_dir.filePath("nalogi.json");
  Button(window, "sbIzvozi")->click();

  // The exported file is read back with the same reader used for orders files.
  const OrdersJsonResult read = ReadOrdersFile(m_answer);
  ASSERT_FALSE(read.error) << m_messages.texts().join('\n').toStdString();
  std::vector<SheetOrders> sheets;
  // ArrangeSheets reports failure with a true result, so false means the orders formed sheets; two
  // sheets of qr3 are expected.
  ASSERT_FALSE(ArrangeSheets(Form("qr3"), read.orders, sheets));
  ASSERT_EQ(sheets.size(), 2u);
  // The second sheet's third order keeps the payer name PrintJob gave it.
  EXPECT_EQ(sheets[1].parts[2]->order.placnik.naziv, u"Payer2-3"_qs);
  // The last message shows the export command line for this form.
  EXPECT_TRUE(m_messages.texts().last().contains(u"nalogar-export --form qr3"_qs));

  // A file the command cannot replace is refused and left alone.
  m_answer = m_dir.path();
  // The directory is not a regular file, so the export is refused with that reason.
  Button(window, "sbIzvozi")->click();
  EXPECT_TRUE(m_messages.texts().last().contains(u"ni navadna datoteka"_qs));
}

TEST_F(ZgodovinaTest, ADamagedRecordIsSaidAndNothingCanBeDoneWithIt) {
  PrintJob(Form("qr1"), 1, m_dir.filePath("listi.pdf"));
  // Replaces the stored orders with truncated JSON, so the record can no longer be read.
  ASSERT_TRUE(QSqlQuery(m_db.db()).exec("update zgodovina set nalogi = '[{\"znesek\": true'"));
  TAZgodovina window;
  // No orders are shown, both output buttons are disabled, and the lZavrnjeno label names the
  // damage.
  EXPECT_EQ(window.orders()->rowCount(), 0);
  EXPECT_FALSE(Button(window, "sbNatisni")->isEnabled());
  EXPECT_FALSE(Button(window, "sbShraniPdf")->isEnabled());
  const auto* problem = window.findChild<QLabel*>(QStringLiteral("lZavrnjeno"));
  EXPECT_TRUE(problem->text().contains(u"poškodovan"_qs)) << problem->text().toStdString();
}

// Saved as a PDF, a past job is planned as a print is: a letter gone since
// is said, not left out in silence; and the job chosen stays chosen.
TEST_F(ZgodovinaTest, APastJobWhoseLetterIsGoneIsSavedSayingSoAndStaysChosen) {
  const QString letter = m_dir.filePath("pismo.rtf");
  // A small RTF letter is written to disk, so it can be removed after the job has been printed.
  test::WriteBytes(letter, "{\\rtf1\\ansi Spo\\'9atovani,\\par}");
  SheetOrders sheet = SheetOrders::Of(FormPart(test::FullOrder()));
  sheet.letter = letter;
  // The job carries the letter; empty settings are passed.
  PreparedRun prepared = PrepareSheetRun(Form("qr1"), {sheet}, {});
  ASSERT_TRUE(RunOutputJob(*prepared.run, OutputTarget::Pdf(m_dir.filePath("a.pdf"), true)).ok());
  // A later qr3 job puts the letter's qr1 job in row 1.
  PrintJob(Form("qr3"), 1, m_dir.filePath("b.pdf"));
  // Removed after printing, so the saved job now refers to a file that is gone.
  ASSERT_TRUE(QFile::remove(letter));
  // Written before the qr1 job is printed from the window below.
  SettingsStore().Write(keys::qr1::Predogled, false);

  TAZgodovina window;
  const QModelIndex older = window.jobs()->model()->index(1, 0);
  window.jobs()->setCurrentIndex(older);
  m_answer = m_dir.filePath("znova.pdf");
  // Cleared so that only the save's messages are counted.
  m_messages.clear();
  Button(window, "sbShraniPdf")->click();
  ASSERT_TRUE(QFile::exists(m_answer));
  // Exactly two messages: the missing letter first, then the saved file.
  ASSERT_EQ(m_messages.texts().size(), 2) << m_messages.texts().join('\n').toStdString();
  EXPECT_EQ(m_messages.texts()[0], QStringLiteral(u"Izbran RTF dokument ne obstaja."));
  EXPECT_TRUE(m_messages.texts()[1].startsWith(u"Shranjeno v datoteko"_qs));
  // The saved PDF is a job on top; the one chosen is still the one saved.
  ASSERT_EQ(window.jobs()->model()->rowCount(), 3);
  // The new job is added at the top, so the chosen qr1 job moves from row 1 to row 2 and is still
  // current.
  EXPECT_EQ(window.jobs()->currentIndex().row(), 2);
  EXPECT_EQ(window.jobs()->model()->index(2, 1).data().toString(), Form("qr1").title);
  Button(window, "sbNatisni")->click();
  // Printing adds one more job at the top; the chosen job follows it down to row 3.
  EXPECT_EQ(window.jobs()->currentIndex().row(), 3);
  EXPECT_EQ(window.jobs()->model()->index(3, 1).data().toString(), Form("qr1").title);
}

// "Vodi zgodovino tiskanja" takes effect with the next job, switched off or
// on again.
TEST_F(ZgodovinaTest, SwitchingTheHistoryOffAndOnAgainTakesEffectAtOnce) {
  SetJobHistory(HistoryMode::AsChosen);  // as the windows start it
  // Recorded, because the window's checkbox starts checked.
  PrintJob(Form("qr1"), 1, m_dir.filePath("a.pdf"));
  TAZgodovina window;
  // The cVodi checkbox must exist and start checked.
  auto* keep = window.findChild<QCheckBox*>(QStringLiteral("cVodi"));
  ASSERT_TRUE(keep && keep->isChecked());
  // Unchecking it right away keeps b.pdf out of the history; checking it again lets c.pdf in.
  keep->setChecked(false);
  PrintJob(Form("qr1"), 1, m_dir.filePath("b.pdf"));
  keep->setChecked(true);
  PrintJob(Form("qr1"), 1, m_dir.filePath("c.pdf"));
  DbError error;
  const std::optional<std::vector<HistoryJob>> jobs = ReadHistory(error);
  ASSERT_TRUE(jobs);
  // Only a.pdf and c.pdf are recorded, and the newest, c.pdf, comes first.
  ASSERT_EQ(jobs->size(), 2u);
  EXPECT_EQ(jobs->front().place, m_dir.filePath("c.pdf"));
}

}  // namespace
}  // namespace nalogar
