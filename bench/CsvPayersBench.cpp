// Import and export of payers through the CSV file and a real SQLite
// database, as the payers window does it (file, encoding, lines, statements,
// and the reload of the list):
//  - 10,000 payers each way; target: each under one second, peak memory of
//    the process under 100 MB (counter peak_rss_MB);
//  - a file of about 64 MB (some 700,000 payers, the largest the import
//    takes), imported on a thread of its own over its own connection as the
//    window does it; target: peak memory of the process under 200 MB
//    (counter peak_MB), however long the file; and the window's reload of
//    the register that large afterwards, measured on its own.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <thread>

#include "BenchSupport.h"
#include "core/PayerCsv.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "registers/CsvFiles.h"
#include "registers/PayerCsvTransfer.h"
#include "registers/RegisterStore.h"

namespace nalogar {
namespace {

constexpr int kPayers = 10000;
// Just under the largest file the import takes.
constexpr qint64 kLargeFileBytes = kMaxCsvFileBytes - 1024 * 1024;

PayerEntry BenchPayer(int n) {
  PayerEntry p;
  p.iban = QStringLiteral("0560000%1").arg(n, 8, 10, QLatin1Char('0'));
  p.naziv = QStringLiteral(u"Marija Žagar Košir %1").arg(n);
  p.naslov = QStringLiteral(u"Čopova ulica %1").arg(n % 200);
  p.kraj = QStringLiteral(u"1000 Ljubljana");
  p.kodanamena = QStringLiteral("OTHR");
  p.namen = QStringLiteral(u"Članarina za leto 2026");
  p.ref1 = QStringLiteral("SI00");
  p.ref2 = QString::number(100000 + n);
  p.hasZnesek = n % 10 != 0;
  if (p.hasZnesek) p.znesek = Money::FromCents(1000 + n);
  return p;
}

QList<PayerEntry> BenchPayers() {
  QList<PayerEntry> payers;
  payers.reserve(kPayers);
  for (int n = 0; n < kPayers; ++n) payers.append(BenchPayer(n));
  return payers;
}

// A fresh database of the current schema in a temporary folder.
class BenchDatabase {
 public:
  BenchDatabase() {
    const SchemaResult result = PrepareDatabase(m_dir.filePath(kDatabaseFileName));
    if (result.error) qFatal("database: %s", qPrintable(*result.error));
  }
  ~BenchDatabase() { CloseDatabase(); }
  QString FilePath(const QString& name) const { return m_dir.filePath(name); }

 private:
  QTemporaryDir m_dir;
};

// Imports the file as the payers window does: on a thread of its own, over
// a connection of that thread's own.
ImportOutcome ImportOnAThread(const QString& path) {
  const DatabaseTarget target = CurrentDatabaseTarget();
  ImportOutcome outcome;
  std::thread work([&] {
    ThreadConnection connection(target);
    if (connection.error()) qFatal("cannot open the database on the thread");
    outcome = ImportPayerFile(connection.db(), path, QLatin1Char(','),
                              [](qint64, qint64) { return true; });
  });
  work.join();
  return outcome;
}

// Writes payers in the code page, as the export writes them, until the file
// holds about `bytes`; returns how many.
int WritePayersFile(const QString& path, qint64 bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the CSV file");
  QStringEncoder ansi("windows-1250");
  file.write(QByteArray(kPayerCsvHeader) + "\r\n");
  int payers = 0;
  while (file.size() < bytes) {
    const QString line = FormatPayerCsvLine(ToCsvRecord(BenchPayer(payers)), QLatin1Char(','));
    file.write(QByteArray(ansi.encode(line)) + "\r\n");
    ++payers;
  }
  return payers;
}

void BM_ImportPayers(benchmark::State& state) {
  BenchDatabase db;
  const QString path = db.FilePath("uvoz.csv");
  const QByteArray bytes = EncodeCsv(
      JoinCsvLines(ExportPayerLines(BenchPayers(), QLatin1Char(','))), CsvEncoding::Windows1250);
  if (WriteWholeFile(path, bytes)) qFatal("cannot write the CSV file");
  for (auto _ : state) {
    state.PauseTiming();
    if (DeleteAllPayers(Database())) qFatal("cannot empty the table");
    state.ResumeTiming();

    const ImportOutcome outcome = ImportOnAThread(path);
    if (outcome.imported != kPayers) qFatal("imported %d", outcome.imported);
    benchmark::DoNotOptimize(LoadPayers(Database()).rows.size());  // the window's reload
  }
  state.counters["payers"] = kPayers;
  state.counters["peak_rss_MB"] = bench::PeakRssMb();
}
BENCHMARK(BM_ImportPayers)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportLargeFile(benchmark::State& state) {
  BenchDatabase db;
  const QString path = db.FilePath("velika.csv");
  const int payers = WritePayersFile(path, kLargeFileBytes);
  for (auto _ : state) {
    state.PauseTiming();
    if (DeleteAllPayers(Database())) qFatal("cannot empty the table");
    bench::ResetPeakRss();
    state.ResumeTiming();

    const ImportOutcome outcome = ImportOnAThread(path);
    if (outcome.imported != payers) qFatal("imported %d of %d", outcome.imported, payers);
  }
  state.counters["payers"] = payers;
  state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024 * 1024);
  state.counters["peak_MB"] = bench::ProcStatusMb("VmHWM");
}
BENCHMARK(BM_ImportLargeFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the window's list costs once the register is that large.
void BM_ReloadLargeRegister(benchmark::State& state) {
  BenchDatabase db;
  const QString path = db.FilePath("velika.csv");
  const int payers = WritePayersFile(path, kLargeFileBytes);
  if (ImportOnAThread(path).imported != payers) qFatal("cannot fill the register");
  QFile::remove(path);
  for (auto _ : state) {
    state.PauseTiming();
    bench::ResetPeakRss();
    state.ResumeTiming();
    benchmark::DoNotOptimize(LoadPayers(Database()).rows.size());
  }
  state.counters["payers"] = payers;
  state.counters["peak_MB"] = bench::ProcStatusMb("VmHWM");
}
BENCHMARK(BM_ReloadLargeRegister)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportPayers(benchmark::State& state) {
  BenchDatabase db;
  Database().transaction();
  for (const PayerEntry& payer : BenchPayers()) InsertPayer(Database(), payer);
  Database().commit();
  const QString path = db.FilePath("izvoz.csv");
  for (auto _ : state) {
    const QList<PayerEntry> list = LoadPayers(Database()).rows;  // the window's list
    const QStringList lines = ExportPayerLines(list, QLatin1Char(','));
    if (WriteWholeFile(path, EncodeCsv(JoinCsvLines(lines), CsvEncoding::Windows1250)))
      qFatal("cannot write the CSV file");
  }
  state.counters["payers"] = kPayers;
  state.counters["peak_rss_MB"] = bench::PeakRssMb();
}
BENCHMARK(BM_ExportPayers)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nalogar

int main(int argc, char** argv) {
  nalogar::bench::UseTemporaryHome();
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
