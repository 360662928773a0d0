// OCR sheets down the one sheet path: 1,000 sheets of each OCR form (one
// form at the top or at the bottom of the sheet, two forms, three forms)
// into one PDF, every part with an SI12 reference, so the OCR line prints.
// CPU seconds of all threads, the PDF's size and each case's peak memory.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "sheets/SheetRun.h"

namespace {

using namespace nalogar;

FormPart Part(int i) {
  // The single QR sheets' order, as a payer without a reference writes it
  // and with the recipient's name beside the account.
  PaymentOrder o = bench::SampleOrder(i);
  o.placnik.ref1.clear();
  o.placnik.ref2.clear();
  o.prejemnik.iban += QStringLiteral(u" (Društvo Žerjav)");
  FormPart part(o);
  part.bic = QStringLiteral("LJBASI2X");
  part.datum = QDate(2026, 6, 15);
  part.tiskajDatum = true;
  return part;
}

const SheetForm& FormOf(benchmark::State& state) {
  const SheetForm* forms[] = {&Form("ocr1-top"), &Form("ocr1-bottom"), &Form("ocr2"),
                              &Form("ocr3")};
  return *forms[state.range(0)];
}

void BM_OcrSheetsToPdf(benchmark::State& state) {
  const SheetForm& form = FormOf(state);
  state.SetLabel(form.name.toStdString());
  constexpr int kSheets = 1000;
  std::vector<SheetOrders> sheets(kSheets);
  for (int s = 0; s < kSheets; ++s)
    for (int p = 0; p < form.parts(); ++p)
      sheets[std::size_t(s)].parts.emplace_back(Part(s * 3 + p));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listi.pdf"));
  bench::ResetPeakRss();
  const double cpu = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    PreparedRun prepared = PrepareSheetRun(form, sheets, {});
    if (!prepared.run || !report::WritePdf(*prepared.run, path).ok())
      state.SkipWithError("PDF failed");
  }
  state.counters["cpu_s_all_threads"] =
      benchmark::Counter(bench::ProcessCpuSeconds() - cpu, benchmark::Counter::kAvgIterations);
  state.counters["pdf_MB"] = QFileInfo(path).size() / 1e6;
  state.counters["peak_MB"] = bench::ProcStatusMb("VmHWM");
}
BENCHMARK(BM_OcrSheetsToPdf)
    ->ArgName("form")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
