// The print history with many jobs: opening its window up to the first rows
// on the screen (target: at most 300 ms with 10,000 jobs).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QTableView>

#include "BenchSupport.h"
#include "history/Zgodovina.h"
#include "platform/DataFolder.h"
#include "platform/db/PrintHistory.h"
#include "platform/db/Schema.h"
#include "sheets/SheetsJson.h"

namespace nalogar {
namespace {

// A database with `count` jobs of a batch of 30 triple sheets each.
void FillHistory(int count) {
  // Removes any earlier file at the data folder's path first, so the jobs below are the only ones
  // recorded; a failed schema preparation ends the process.
  EnsureDataFolder();
  const QString path = QDir(DataFolderPath()).filePath(QStringLiteral("podatki.dat"));
  QFile::remove(path);
  if (PrepareDatabase(path).error) std::abort();
  std::vector<SheetOrders> sheets;
  // Thirty sheets of three parts each make the 90 orders that each job's description names.
  for (int s = 0; s < 30; ++s) {
    SheetOrders sheet;
    for (int part = 0; part < 3; ++part) {
      PaymentOrder order;
      order.placnik.naziv = QStringLiteral(u"Plačnik %1").arg(s * 3 + part);
      order.prejemnik.iban = bench::kRecipientAccount;
      order.prejemnik.naziv = QStringLiteral(u"Društvo Lipa");
      order.znesek = Money::FromCents(2500);
      sheet.parts.emplace_back(FormPart(order));
    }
    sheets.push_back(std::move(sheet));
  }
  // Serialized once, and the same bytes are recorded with every job.
  const QByteArray orders = QJsonDocument(SheetsToJson(Form("qr3"), sheets)).toJson();
  // One transaction around every insert, committed after the loop.
  Database().transaction();
  const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-300);
  for (int i = 0; i < count; ++i) {
    HistoryJob job;
    // Jobs lie 2,400 seconds (40 minutes) apart: 10,000 jobs span 24,000,000 s, about 278 days, so
    // all fall within the 300 days before now.
    job.when = start.addSecs(i * 2400);
    job.form = QStringLiteral("qr3");
    job.target = HistoryTarget::Printer;
    job.place = QStringLiteral("Pisarna");
    job.sheets = 30;
    job.description = QStringLiteral(u"Društvo Lipa, 90 nalogov");
    if (RecordJob(job, orders)) std::abort();
  }
  Database().commit();
}

void BM_OpenHistory(benchmark::State& state) {
  FillHistory(int(state.range(0)));
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    TAZgodovina window;
    window.show();
    // One pass of the pending events, so the shown window's rows are laid out before the time is
    // read.
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.jobs()->model()->rowCount());
    // Overwritten each iteration, so the counter shows the last iteration's milliseconds.
    state.counters["ms_to_first_rows"] = double(timer.elapsed());
  }
  // The peak since the process started, not reset for this case.
  state.counters["peak_MB"] = bench::PeakRssMb();
}
BENCHMARK(BM_OpenHistory)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nalogar

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
