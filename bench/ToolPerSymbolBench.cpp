// 200 whole single QR sheets into one PDF, beside what a program that runs
// a tool for every symbol spends on the symbols alone: for each order the
// payload written to a file, the zint command line started on it and waited
// for, and the PNG it wrote loaded as a picture. Both in one run, on the
// same orders; the figure to watch is how many times faster the sheets are
// (wall time; CPU seconds beside it).
// Skipped where the zint command line is not installed (Debian's package
// "zint").
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/UpnQrPayload.h"
#include "sheets/SheetRun.h"

namespace {

using namespace nalogar;

constexpr int kSheets = 200;

struct Cost {
  double wall = 0.0;
  double cpu = 0.0;
};

// Our way: checks, symbols on every core, pages, one PDF.
Cost Sheets(const QString& pdf, int count = kSheets) {
  std::vector<SheetOrders> sheets;
  for (int i = 0; i < count; ++i)
    sheets.push_back(SheetOrders::Of(FormPart(bench::SampleOrder(i))));
  QElapsedTimer clock;
  clock.start();
  const double cpu = bench::ProcessCpuSeconds();
  PreparedRun prepared = PrepareSheetRun(Form("qr1"), std::move(sheets), {});
  if (!prepared.run || !report::WritePdf(*prepared.run, pdf).ok()) return {};
  return {double(clock.nsecsElapsed()) / 1e9, bench::ProcessCpuSeconds() - cpu};
}

// A tool per symbol: the work files, the tool and the picture, per order.
// The symbology sets ECI 4 itself; asked for it again, the tool refuses.
Cost ToolPerSymbol(const QString& zint, const QTemporaryDir& dir, int& pictures) {
  const QString data = dir.filePath(QStringLiteral("qrdata.txt"));
  const QString png = dir.filePath(QStringLiteral("out.png"));
  QElapsedTimer clock;
  clock.start();
  const double cpu = bench::ProcessCpuSeconds();
  double toolCpu = 0.0;
  pictures = 0;
  for (int i = 0; i < kSheets; ++i) {
    QFile::remove(data);
    QFile::remove(png);
    QFile file(data);
    file.open(QIODevice::WriteOnly);
    file.write(EncodeUpnQrPayload(BuildUpnQrPayload(bench::SampleOrder(i))));
    file.close();
    const bench::ChildRun run = bench::RunChild(
        zint, {QStringLiteral("-b"), QStringLiteral("143"), QStringLiteral("--binary"),
               QStringLiteral("-o"), png, QStringLiteral("-i"), data});
    toolCpu += run.cpuSeconds;
    if (!QImage(png).isNull()) ++pictures;
  }
  return {double(clock.nsecsElapsed()) / 1e9, bench::ProcessCpuSeconds() - cpu + toolCpu};
}

void BM_SheetsBesideToolPerSymbol(benchmark::State& state) {
  const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
  if (zint.isEmpty()) {
    state.SkipWithError("the zint command line is not installed (apt-get install zint)");
    return;
  }
  QTemporaryDir dir;
  Cost ours;
  Cost tool;
  int pictures = 0;
  // The program has its fonts loaded by the time it prints (the window
  // found them when it opened): one sheet first, outside the figures.
  Sheets(dir.filePath(QStringLiteral("prvi.pdf")), 1);
  for (auto _ : state) {
    ours = Sheets(dir.filePath(QStringLiteral("listi.pdf")));
    tool = ToolPerSymbol(zint, dir, pictures);
    state.SetIterationTime(ours.wall + tool.wall);
  }
  if (pictures != kSheets || ours.wall <= 0.0) state.SkipWithError("a run failed");
  state.counters["sheets_wall_s"] = ours.wall;
  state.counters["sheets_cpu_s"] = ours.cpu;
  state.counters["tool_wall_s"] = tool.wall;
  state.counters["tool_cpu_s"] = tool.cpu;
  state.counters["times_faster_wall"] = tool.wall / ours.wall;
  state.counters["times_faster_cpu"] = tool.cpu / ours.cpu;
}
BENCHMARK(BM_SheetsBesideToolPerSymbol)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
