// What reading every symbol back costs: 1,000 single QR sheets and 1,000
// triple QR sheets (3,000 orders), into one PDF and as one printer job
// (through a sink that writes PDF), each with the symbols read back as
// every run reads them and made without reading back. The figure to watch
// is cpu_s_all_threads of a pair: reading back may add at most a tenth.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

#include "BenchSupport.h"
#include "forms/common/PanelPrint.h"
#include "sheets/OutputJob.h"
#include "sheets/SymbolReadBack.h"

namespace {

using namespace nalogar;

constexpr int kSheets = 1000;

std::vector<SheetOrders> Sheets(const SheetForm& form) {
  std::vector<SheetOrders> sheets(kSheets);
  int order = 0;
  for (SheetOrders& sheet : sheets)
    for (int part = 0; part < form.parts(); ++part)
      sheet.parts.emplace_back(FormPart(bench::SampleOrder(order++)));
  return sheets;
}

enum class Target { Pdf, Printer };

void BM_ReadBack(benchmark::State& state, const char* formName, Target target, bool readBack) {
  const SheetForm& form = Form(formName);
  bench::SilentMessages silent;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listi.pdf"));
  bench::PdfPrinter printer(path);
  report::SetPrintSink(&printer);
  SetRunSymbolStep(readBack ? SymbolPipeline::Step() : SymbolPipeline::Step(MakeDrawnSymbol));
  const OutputTarget output =
      target == Target::Pdf ? OutputTarget::Pdf(path, false) : OutputTarget::Printer();
  double cpu = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<SheetOrders> sheets = Sheets(form);
    state.ResumeTiming();
    const double before = bench::ProcessCpuSeconds();
    PreparedRun prepared = PrepareSheetRun(form, std::move(sheets), {});
    if (!prepared.run || !RunOutputJob(*prepared.run, output).ok())
      state.SkipWithError("the run failed");
    cpu += bench::ProcessCpuSeconds() - before;
  }
  SetRunSymbolStep({});
  report::SetPrintSink(nullptr);
  state.counters["cpu_s_all_threads"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
  state.counters["pdf_MB"] = QFileInfo(path).size() / 1e6;
  state.counters["peak_RSS_MB"] = bench::PeakRssMb();
}

#define READ_BACK_PAIR(name, form, target)                                  \
  BENCHMARK_CAPTURE(BM_ReadBack, name##_read_back, form, target, true)      \
      ->Unit(benchmark::kMillisecond)                                       \
      ->Iterations(5);                                                      \
  BENCHMARK_CAPTURE(BM_ReadBack, name##_not_read_back, form, target, false) \
      ->Unit(benchmark::kMillisecond)                                       \
      ->Iterations(5)

READ_BACK_PAIR(qr1_1000_sheets_pdf, "qr1", Target::Pdf);
READ_BACK_PAIR(qr3_1000_sheets_pdf, "qr3", Target::Pdf);
READ_BACK_PAIR(qr1_1000_sheets_printer, "qr1", Target::Printer);
READ_BACK_PAIR(qr3_1000_sheets_printer, "qr3", Target::Printer);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
