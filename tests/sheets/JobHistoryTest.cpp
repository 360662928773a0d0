#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "platform/db/PrintHistory.h"
#include "platform/settings/SettingsKeys.h"
#include "sheets/FormOrders.h"
#include "sheets/JobHistory.h"
#include "sheets/OrdersJson.h"
#include "sheets/SheetsJson.h"
#include "support/PdfFilePrintSink.h"
#include "support/SampleOrders.h"
#include "support/TempDatabase.h"

namespace nalogar {
namespace {

// A sheet with one order per part, each naming its payer; `blank` leaves
// those parts (1 = top) empty.
SheetOrders Sheet(const SheetForm& form, const QString& payer, std::vector<int> blank = {}) {
  SheetOrders sheet;
  for (int part = 1; part <= form.parts(); ++part) {
    if (std::find(blank.begin(), blank.end(), part) != blank.end()) {
      sheet.parts.emplace_back();
      continue;
    }
    FormPart order = form.ocrLine ? test::FullOcrPart() : FormPart(test::FullOrder());
    order.order.placnik.naziv = QStringLiteral("%1 %2").arg(payer).arg(part);
    sheet.parts.emplace_back(std::move(order));
  }
  return sheet;
}

void ExpectSameSheets(const std::vector<SheetOrders>& read,
                      const std::vector<SheetOrders>& sheets) {
  ASSERT_EQ(read.size(), sheets.size());
  for (std::size_t s = 0; s < sheets.size(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(read[s].parts, sheets[s].parts);
    EXPECT_EQ(read[s].envelope, sheets[s].envelope);
    EXPECT_EQ(read[s].letter, sheets[s].letter);
  }
}

// The orders file of a history record is the export command's: read back, it
// gives the same sheets on every form, blank parts, OCR fields and what the
// single QR sheet prints above its form included.
TEST(SheetsJson, AnOrdersFileOfTheSheetsReadsBackAsTheSameSheetsOnEveryForm) {
  for (const SheetForm* form : SheetForms()) {
    SCOPED_TRACE(form->name.toStdString());
    std::vector<SheetOrders> sheets = {Sheet(*form, QStringLiteral(u"Čebelar")),
                                       Sheet(*form, QStringLiteral(u"Žan"), {1})};
    if (form->parts() == 1) {
      sheets[1] = Sheet(*form, QStringLiteral(u"Žan"));
      sheets[1].envelope = true;
      sheets[1].letter = QStringLiteral(u"/tmp/pismo č.rtf");
      sheets[1].parts[0]->order.znesek = Money::FromCents(5);
      sheets[1].parts[0]->order.polog = false;
      sheets[1].parts[0]->izjava = false;
    }
    const QByteArray json = QJsonDocument(SheetsToJson(*form, sheets)).toJson();
    const OrdersJsonResult read = ReadOrdersJson(json);
    ASSERT_FALSE(read.error) << FormatOrderError(*read.error).toStdString();
    std::vector<SheetOrders> back;
    ASSERT_FALSE(ArrangeSheets(*form, read.orders, back));
    ExpectSameSheets(back, sheets);
  }
}

class JobHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_db.ok()) << m_db.error().toStdString();
    SetJobHistory(HistoryMode::EveryJob);
  }
  void TearDown() override { SetJobHistory(HistoryMode::Off); }

  std::unique_ptr<SheetRun> Run(const SheetForm& form, int sheets) {
    std::vector<SheetOrders> orders;
    for (int s = 0; s < sheets; ++s)
      orders.push_back(Sheet(form, QStringLiteral("Payer%1").arg(s)));
    PreparedRun prepared = PrepareSheetRun(form, std::move(orders), PrintSettings{});
    EXPECT_FALSE(prepared.refusal);
    return std::move(prepared.run);
  }

  std::vector<HistoryJob> Jobs() {
    DbError error;
    auto jobs = ReadHistory(error);
    EXPECT_TRUE(jobs) << error.value_or(QString()).toStdString();
    return jobs.value_or(std::vector<HistoryJob>{});
  }

  test::TempDatabase m_db;
  QTemporaryDir m_dir;
  test::PdfFilePrintSink m_sink{m_dir.path()};
  test::ScopedPrintSink m_scoped{m_sink};
};

TEST_F(JobHistoryTest, EveryTargetLeavesItsRecordWithTheSheetsAsTheyPrinted) {
  const QString pdf = m_dir.filePath("listi.pdf");
  const QString png = m_dir.filePath("listi.png");
  const struct {
    const char* name;
    OutputTarget target;
    QList<bool> printFromPreview;
    HistoryTarget recorded;
    QString place;
  } cases[] = {
      {"printer", OutputTarget::Printer(), {}, HistoryTarget::Printer, QStringLiteral("PDF")},
      {"printed from the preview",
       OutputTarget::Preview(),
       {true},
       HistoryTarget::Printer,
       QStringLiteral("PDF")},
      {"pdf", OutputTarget::Pdf(pdf, true), {}, HistoryTarget::Pdf, pdf},
      {"png", {.kind = TargetKind::Png, .path = png}, {}, HistoryTarget::Png, png},
  };
  int recorded = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_sink.printFromPreview = c.printFromPreview;
    std::unique_ptr<SheetRun> run = Run(Form("qr3"), 2);
    ASSERT_TRUE(RunOutputJob(*run, c.target).ok());
    const std::vector<HistoryJob> jobs = Jobs();
    ASSERT_EQ(int(jobs.size()), ++recorded);
    const HistoryJob& job = jobs.front();  // newest first
    EXPECT_EQ(job.form, QStringLiteral("qr3"));
    EXPECT_EQ(job.target, c.recorded);
    EXPECT_EQ(job.place, c.place);
    EXPECT_EQ(job.sheets, 2);
    EXPECT_EQ(job.description, u"Društvo Žerjav, 6 nalogov"_qs);
    EXPECT_LE(qAbs(job.when.secsTo(QDateTime::currentDateTimeUtc())), 60);
    QString problem;
    const std::optional<PastJob> past = ReadPastJob(job, problem);
    ASSERT_TRUE(past) << problem.toStdString();
    EXPECT_EQ(past->form, &Form("qr3"));
    ExpectSameSheets(past->sheets, {run->sheet(0), run->sheet(1)});
  }
}

// A batch shown one sheet per preview: the sheets printed from their
// previews are the job, those closed without printing are not.
TEST_F(JobHistoryTest, ABatchOfPreviewsRecordsTheSheetsPrintedFromThem) {
  std::unique_ptr<SheetRun> run = Run(Form("qr1"), 3);
  OutputTarget previews = OutputTarget::Preview();
  previews.eachSheetApart = true;
  m_sink.printFromPreview = {true, false, true};
  ASSERT_TRUE(RunOutputJob(*run, previews).ok());
  const std::vector<HistoryJob> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs.front().target, HistoryTarget::Printer);
  EXPECT_EQ(jobs.front().sheets, 2);
  QString problem;
  const std::optional<PastJob> past = ReadPastJob(jobs.front(), problem);
  ASSERT_TRUE(past) << problem.toStdString();
  ExpectSameSheets(past->sheets, {run->sheet(0), run->sheet(2)});
}

TEST_F(JobHistoryTest, OnlyWhatWentOutIsRecordedAndNothingWhenOff) {
  // A printer stopped after the first of three sheets: that sheet went out.
  std::unique_ptr<SheetRun> run = Run(Form("qr1"), 3);
  RunOutputJob(*run, OutputTarget::Printer(), [](int, int) { return false; });
  std::vector<HistoryJob> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs.front().sheets, 1);
  EXPECT_EQ(jobs.front().description, u"Društvo Žerjav, plačnik Payer0 1"_qs);
  QString problem;
  ASSERT_EQ(ReadPastJob(jobs.front(), problem)->sheets.size(), 1u);

  // A stopped file is not written, a failed one neither, and off is off.
  run = Run(Form("qr1"), 3);
  RunOutputJob(*run, OutputTarget::Pdf(m_dir.filePath("a.pdf"), false),
               [](int, int) { return false; });
  RunOutputJob(*run, OutputTarget::Pdf(m_dir.path(), false));
  SetJobHistory(HistoryMode::Off);
  RunOutputJob(*run, OutputTarget::Printer());
  EXPECT_EQ(Jobs().size(), 1u);
}

// What left the program is one job: a preview closed without printing is
// none, a PDF saved from a preview is one row (a sheet's own preview's
// too), and a record that cannot be written is said in the outcome.
TEST_F(JobHistoryTest, WhatLeftTheProgramIsRecordedOnceAndAFailedRecordIsSaid) {
  std::unique_ptr<SheetRun> run = Run(Form("qr1"), 3);
  m_sink.printFromPreview = {false};
  EXPECT_FALSE(RunOutputJob(*run, OutputTarget::Preview()).notRecorded);
  EXPECT_TRUE(Jobs().empty());

  // "Shrani PDF" on the second sheet's own preview of a batch.
  const QString pdf = m_dir.filePath("list.pdf");
  OutputTarget previews = OutputTarget::Preview();
  previews.eachSheetApart = true;
  m_sink.printFromPreview = {false, false, false, false};  // the one before too
  m_sink.onPreview = [&pdf, shown = 0](report::PageRun& sheet) mutable {
    if (shown++ == 1) {
      EXPECT_TRUE(RunOutputJob(sheet, OutputTarget::Pdf(pdf, true)).ok());
    }
  };
  ASSERT_TRUE(RunOutputJob(*run, previews).ok());
  m_sink.onPreview = nullptr;
  std::vector<HistoryJob> jobs = Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs.front().target, HistoryTarget::Pdf);
  EXPECT_EQ(jobs.front().place, pdf);
  QString problem;
  const std::optional<PastJob> past = ReadPastJob(jobs.front(), problem);
  ASSERT_TRUE(past) << problem.toStdString();
  ExpectSameSheets(past->sheets, {run->sheet(1)});

  // The history's table gone: the print stands, the outcome says why.
  QSqlQuery(m_db.db()).exec(QStringLiteral("DROP TABLE zgodovina"));
  const JobOutcome printed = RunOutputJob(*run, OutputTarget::Printer());
  EXPECT_TRUE(printed.ok());
  EXPECT_EQ(printed.out(), 3);
  ASSERT_TRUE(printed.notRecorded);
  EXPECT_FALSE(printed.notRecorded->isEmpty());
}

// As the user chose it, at once: switched off and on again, the next job is
// recorded.
TEST_F(JobHistoryTest, RecordingFollowsTheUsersChoiceAtOnce) {
  SetJobHistory(HistoryMode::AsChosen);
  std::unique_ptr<SheetRun> run = Run(Form("qr1"), 1);
  for (const bool keep : {false, true, false, true}) {
    SettingsStore().Write(keys::zgodovina::Vodi, keep);
    RunOutputJob(*run, OutputTarget::Printer());
  }
  EXPECT_EQ(Jobs().size(), 2u);
}

TEST_F(JobHistoryTest, TheStartForgetsJobsOlderThanTheMonthsKept) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const auto record = [](const QDateTime& when, const char* what) {
    HistoryJob job;
    job.when = when;
    job.form = QStringLiteral("qr1");
    job.sheets = 1;
    job.description = QString::fromLatin1(what);
    ASSERT_FALSE(RecordJob(job, "[]"));
  };
  const auto left = [&] {
    QStringList what;
    for (const HistoryJob& job : Jobs()) what << job.description;
    return what;
  };
  record(now.addMonths(-25), "two years");
  record(now.addMonths(-13), "thirteen months");
  record(now.addMonths(-11), "eleven months");
  record(now, "today");

  // Switched off, or a file that cannot be written: nothing is forgotten.
  SettingsStore().Write(keys::zgodovina::Vodi, false);
  StartJobHistory(true);
  EXPECT_FALSE(JobHistoryOn());
  SettingsStore().Write(keys::zgodovina::Vodi, true);
  StartJobHistory(false);
  EXPECT_FALSE(JobHistoryOn());
  EXPECT_EQ(left().size(), 4);

  // A setting that is no sensible number keeps the default of a year.
  SettingsStore().Write(keys::zgodovina::Meseci, 0);
  StartJobHistory(true);
  EXPECT_TRUE(JobHistoryOn());
  EXPECT_EQ(left(), QStringList({"today", "eleven months"}));

  SettingsStore().Write(keys::zgodovina::Meseci, 1);
  StartJobHistory(true);
  EXPECT_EQ(left(), QStringList({"today"}));
}

}  // namespace
}  // namespace nalogar
