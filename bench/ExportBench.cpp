// nalogar-export as a script runs it, as a process of its own: the UPN QR
// payloads of 100,000 orders, and single QR sheets of 1,000 and of 100,000
// orders into one PDF. Each case reports the command's own CPU seconds (all
// its threads), its wall time and its peak resident memory, which must not
// grow with the number of orders, nor with the size of the file: a file
// with a gigabyte of blanks before its orders, and one with a 200 MB text,
// which is refused as soon as its order passes 1 MB; both must stay under
// 100 MB.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchSupport.h"

namespace {

using namespace nalogar;

// One order of the file, each a little different, with accounts and a
// reference that pass the checks.
QByteArray OrderJson(int i) {
  return QStringLiteral(
             uR"({"placnik": {"iban": "%1", "ref1": "SI00", "ref2": "%2",
 "naziv": "Plačnik Številka %2", "naslov": "Šmartinska cesta %3", "kraj": "1000 Ljubljana"},
 "prejemnik": {"iban": "%4", "ref1": "SI12", "ref2": "%5", "naziv": "Društvo Žerjav",
 "naslov": "Čopova ulica 3", "kraj": "2000 Maribor"},
 "znesek": "%6,%7", "kodanamena": "OTHR", "namen": "Članarina %2",
 "rok": "2026-06-30", "tiskajRok": true})")
      .arg(bench::kPayerAccount)
      .arg(i)
      .arg(i % 200)
      .arg(bench::kRecipientAccount, bench::Si12Reference(100000 + i))
      .arg(10 + i % 1000)
      .arg(i % 100, 2, 10, QLatin1Char('0'))
      .toUtf8();
}

QString WriteOrders(const QTemporaryDir& dir, int count) {
  const QString path = dir.filePath(QStringLiteral("nalogi-%1.json").arg(count));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write("[\n");
  for (int i = 0; i < count; ++i) {
    if (i > 0) file.write(",\n");
    file.write(OrderJson(i));
  }
  file.write("\n]\n");
  return path;
}

void Report(benchmark::State& state, const bench::ChildRun& run, const QString& file) {
  if (run.exitCode != 0) state.SkipWithError("nalogar-export failed");
  state.counters["cpu_s_all_threads"] = run.cpuSeconds;
  state.counters["wall_s"] = run.wallSeconds;
  state.counters["peak_MB"] = run.peakMb;
  state.counters["out_MB"] = QFileInfo(file).size() / 1e6;
}

// The command on state.range(0) orders with `arguments`, its output into
// the file `output`: as standard output, or named by --out.
void RunExport(benchmark::State& state, QStringList arguments, const char* output,
               bool outArgument) {
  QTemporaryDir dir;
  const QString orders = WriteOrders(dir, int(state.range(0)));
  const QString out = dir.filePath(QString::fromLatin1(output));
  arguments << QStringLiteral("--orders") << orders;
  if (outArgument) arguments << QStringLiteral("--out") << out;
  bench::ChildRun run;
  for (auto _ : state) {
    run = bench::RunChild(QStringLiteral(NALOGAR_EXPORT_PROGRAM), arguments,
                          outArgument ? QStringLiteral("/dev/null") : out);
    state.SetIterationTime(run.wallSeconds);
  }
  Report(state, run, out);
}

// A file of state.range(0) MB: `head`, then `fill` to that size, then
// `tail`, written a megabyte at a time.
QString WriteLargeFile(const QTemporaryDir& dir, qint64 megabytes, const QByteArray& head,
                       char fill, const QByteArray& tail) {
  const QString path = dir.filePath(QStringLiteral("velika.json"));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(head);
  const QByteArray megabyte(1024 * 1024, fill);
  for (qint64 i = 0; i < megabytes; ++i) file.write(megabyte);
  file.write(tail);
  return path;
}

void RunLarge(benchmark::State& state, const QString& orders, int expectedCode) {
  bench::ChildRun run;
  for (auto _ : state) {
    run = bench::RunChild(QStringLiteral(NALOGAR_EXPORT_PROGRAM),
                          {QStringLiteral("--payload"), QStringLiteral("--orders"), orders});
    state.SetIterationTime(run.wallSeconds);
  }
  if (run.exitCode != expectedCode) state.SkipWithError("unexpected exit code");
  state.counters["cpu_s_all_threads"] = run.cpuSeconds;
  state.counters["wall_s"] = run.wallSeconds;
  state.counters["peak_MB"] = run.peakMb;
  state.counters["file_MB"] = QFileInfo(orders).size() / 1e6;
}

void BM_ExportLeadingBlanks(benchmark::State& state) {
  QTemporaryDir dir;
  RunLarge(state, WriteLargeFile(dir, state.range(0), {}, ' ', "[" + OrderJson(1) + "]"), 0);
}
BENCHMARK(BM_ExportLeadingBlanks)
    ->Arg(1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Refused with exit code 2 once the order passes 1 MB.
void BM_ExportHugeText(benchmark::State& state) {
  QTemporaryDir dir;
  RunLarge(state, WriteLargeFile(dir, state.range(0), "[{\"namen\": \"", 'a', "\"}]"), 2);
}
BENCHMARK(BM_ExportHugeText)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ExportPayload(benchmark::State& state) {
  RunExport(state, {QStringLiteral("--payload")}, "payloads.txt", false);
}
BENCHMARK(BM_ExportPayload)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ExportFormQr1(benchmark::State& state) {
  RunExport(state, {QStringLiteral("--form"), QStringLiteral("qr1")}, "listi.pdf", true);
}
BENCHMARK(BM_ExportFormQr1)
    ->Arg(1000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
