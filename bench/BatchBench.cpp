// Batch printing of marked payers, preview off: 1,000 payers on triple QR
// sheets into one PDF and into one printer job through the print seam (a
// sink that writes the job as PDF), and 1,000 on single sheets for
// comparison; and the batch window's run into a PDF file, with the blank
// form behind and without. The figures count every thread: the symbols are
// made on the other core while the pages are drawn; the peak memory is each
// case's own. And the batch window opened on a register of 10,000 payers,
// up to its grid painted on the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "batch/BatchPayers.h"
#include "batch/BatchRun.h"
#include "batch/PaketnoTiskanje.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "registers/RegisterStore.h"

namespace {

using namespace nalogar;

QList<PayerEntry> MarkedPayers(int count) {
  QList<PayerEntry> payers;
  payers.reserve(count);
  for (int i = 0; i < count; ++i) {
    PayerEntry p;
    p.id = i + 1;
    p.iban = bench::kPayerAccount;
    p.naziv = QStringLiteral(u"Plačnik Številka %1").arg(i);
    p.naslov = QStringLiteral(u"Šmartinska cesta %1").arg(i % 200);
    p.kraj = QStringLiteral(u"1000 Ljubljana");
    p.kodanamena = QStringLiteral("OTHR");
    p.namen = QStringLiteral(u"Članarina %1").arg(i);
    p.ref1 = QStringLiteral("SI12");
    p.ref2 = bench::Si12Reference(100000 + i);
    p.znesek = Money::FromCents(1000 + i);
    p.hasZnesek = true;
    payers << p;
  }
  return payers;
}

AccountEntry Recipient() {
  return {1,
          bench::kRecipientAccount,
          QStringLiteral(u"Društvo Žerjav"),
          QStringLiteral(u"Čopova ulica 3"),
          QStringLiteral(u"2000 Maribor"),
          QString()};
}

BatchOptions Options(const SheetForm* type) {
  BatchOptions options;
  options.form = type;
  options.tiskajRok = true;
  options.rok = QDate(2025, 6, 30);
  return options;
}

void Report(benchmark::State& state, double cpuBefore, const QString& pdf, int sheets) {
  state.counters["cpu_s_all_threads"] = benchmark::Counter(bench::ProcessCpuSeconds() - cpuBefore,
                                                           benchmark::Counter::kAvgIterations);
  state.counters["sheets"] = sheets;
  state.counters["pdf_MB"] = QFileInfo(pdf).size() / 1e6;
  state.counters["peak_MB"] = bench::ProcStatusMb("VmHWM");
}

// From the marked payers to one PDF file: checks, plan, symbols, pages.
void BM_BatchTripleToPdf(benchmark::State& state) {
  const QList<PayerEntry> payers = MarkedPayers(int(state.range(0)));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listi.pdf"));
  const double cpu = bench::ProcessCpuSeconds();
  int sheets = 0;
  bench::ResetPeakRss();
  for (auto _ : state) {
    BatchJob job = PlanBatch(payers, Recipient(), Options(&Form("qr3")));
    sheets = job.sheets();
    if (!job.run || !RunOutputJob(*job.run, OutputTarget::Pdf(path, false)).ok())
      state.SkipWithError("PDF failed");
  }
  Report(state, cpu, path, sheets);
}
BENCHMARK(BM_BatchTripleToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// What "Tiskaj!" of the batch window runs with preview off: one printer job.
void BM_BatchAsOnePrintJob(benchmark::State& state) {
  const SheetForm* type = &Form(state.range(0) == 3 ? "qr3" : "qr1");
  const QList<PayerEntry> payers = MarkedPayers(1000);
  bench::SilentMessages silent;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tiskalnik.pdf"));
  bench::PdfPrinter printer(path);
  report::SetPrintSink(&printer);
  const double cpu = bench::ProcessCpuSeconds();
  int sheets = 0;
  bench::ResetPeakRss();
  for (auto _ : state) {
    BatchJob job = PlanBatch(payers, Recipient(), Options(type));
    const BatchResult result =
        RunBatch(job, OutputTarget::Printer(), [](int, int) { return true; });
    sheets = result.sheetsOut;
    if (result.error || result.sheetsOut != result.sheets) state.SkipWithError("print failed");
  }
  state.counters["jobs"] = printer.jobs;
  Report(state, cpu, path, sheets);
  report::SetPrintSink(nullptr);
}
BENCHMARK(BM_BatchAsOnePrintJob)
    ->ArgName("parts")
    ->Arg(3)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// What "Tiskaj!" of the batch window runs with "Natisni v datoteko PDF": the
// same run into one file, with the blank form behind (form:1) or without;
// single sheets draw the form on 1,000 pages.
void BM_BatchIntoPdfFile(benchmark::State& state) {
  const SheetForm* type = &Form(state.range(0) == 3 ? "qr3" : "qr1");
  const bool withForm = state.range(1) == 1;
  const QList<PayerEntry> payers = MarkedPayers(1000);
  bench::SilentMessages silent;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("paket.pdf"));
  const double cpu = bench::ProcessCpuSeconds();
  int sheets = 0;
  bench::ResetPeakRss();
  for (auto _ : state) {
    BatchJob job = PlanBatch(payers, Recipient(), Options(type));
    const BatchResult result =
        RunBatch(job, OutputTarget::Pdf(path, withForm), [](int, int) { return true; });
    sheets = result.sheetsOut;
    if (result.error || result.sheetsOut != result.sheets) state.SkipWithError("PDF failed");
  }
  Report(state, cpu, path, sheets);
}
BENCHMARK(BM_BatchIntoPdfFile)
    ->ArgNames({"parts", "form"})
    ->Args({3, 1})
    ->Args({3, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// From "Paketno tiskanje" to the grid of the register's payers painted on
// the screen: the register read, the list model and the window.
void BM_BatchWindowToGrid(benchmark::State& state) {
  QTemporaryDir dir;
  if (PrepareDatabase(dir.filePath(QString::fromLatin1(kDatabaseFileName))).error) {
    state.SkipWithError("no database");
    return;
  }
  {
    QSqlDatabase db = Database();
    db.transaction();
    QSqlQuery insert(db);
    PrepareInsertPayer(insert);
    for (const PayerEntry& payer : MarkedPayers(int(state.range(0)))) RunInsertPayer(insert, payer);
    db.commit();
  }
  struct PaintWatch : QObject {
    QWidget* viewport = nullptr;
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint && watched == viewport) painted = true;
      return false;
    }
  } watch;
  qApp->installEventFilter(&watch);
  const double cpu = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    TAPaketnoTiskanje window;
    watch.viewport = window.findChild<QTableView*>(QStringLiteral("JvDBGridPaketno"))->viewport();
    watch.painted = false;
    window.show();
    while (!watch.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    state.counters["rows"] = window.Payers().rowCount();
  }
  qApp->removeEventFilter(&watch);
  state.counters["cpu_s"] =
      benchmark::Counter(bench::ProcessCpuSeconds() - cpu, benchmark::Counter::kAvgIterations);
  CloseDatabase();
}
BENCHMARK(BM_BatchWindowToGrid)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
