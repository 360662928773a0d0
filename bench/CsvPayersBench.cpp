// Import and export of 10,000 payers through the CSV file and a real SQLite
// database, as the payers window does it (file, encoding, lines, statements,
// and the reload of the list). Target: each under one second, peak memory of
// the process under 100 MB (reported as the counter peak_rss_MB).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/resource.h>

#include "core/PayerCsv.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "registers/CsvFiles.h"
#include "registers/PayerCsvTransfer.h"
#include "registers/RegisterStore.h"

namespace nalogar {
namespace {

constexpr int kPayers = 10000;

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

QList<PayerEntry> BenchPayers() {
  QList<PayerEntry> payers;
  payers.reserve(kPayers);
  for (int n = 0; n < kPayers; ++n) {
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
    payers.append(p);
  }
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

    const FileRead file = ReadWholeFile(path);
    const ImportOutcome outcome =
        ImportPayerLines(Database(), SplitCsvLines(DecodeCsv(file.bytes).text));
    if (outcome.imported != kPayers) qFatal("imported %d", outcome.imported);
    benchmark::DoNotOptimize(LoadPayers(Database()).rows.size());  // the window's reload
  }
  state.counters["payers"] = kPayers;
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_ImportPayers)->Unit(benchmark::kMillisecond)->Iterations(5);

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
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_ExportPayers)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace nalogar

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
