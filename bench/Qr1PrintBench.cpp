// Single QR sheets down the one sheet path: runs of 1,000 and 10,000 sheets
// into one PDF and into one printer job (through a sink that writes PDF, as
// the tests do), 1,000 sheets with a letter carrying a large logo, and
// "Tiskaj!" up to the preview's first painted page. Run one benchmark per
// process (--benchmark_filter) to read its own peak memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <vector>

#include "BenchSupport.h"
#include "forms/common/EntryWindow.h"
#include "forms/common/PanelPrint.h"
#include "platform/print/PrintOutput.h"
#include "platform/settings/SettingsKeys.h"

namespace {

using namespace nalogar;

std::vector<SheetOrders> Sheets(int count, const QString& letter = {}) {
  std::vector<SheetOrders> sheets;
  sheets.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    SheetOrders sheet = PageOf({true, !letter.isEmpty(), letter});
    sheet.parts.emplace_back(FormPart(bench::SampleOrder(i)));
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

// A letter with a picture of noise that compresses badly: about 100 KB of
// PNG, written into the RTF as hexadecimal.
QString WriteLetterWithLogo(const QTemporaryDir& dir) {
  QImage logo(180, 140, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) logo.setPixel(x, y, random.generate() | 0xff000000);
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  logo.save(&png, "PNG");
  const QString path = dir.filePath(QStringLiteral("pismo.rtf"));
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Spo\\'9atovani,\\par{\\pict\\pngblip"
      "\\picwg2700\\pichgoal2100 ");
  file.write(png.data().toHex());
  file.write("}\\par Lep pozdrav.\\par}");
  return path;
}

void Report(benchmark::State& state, double cpuBefore, const QString& pdf) {
  state.counters["cpu_s_all_threads"] = benchmark::Counter(bench::ProcessCpuSeconds() - cpuBefore,
                                                           benchmark::Counter::kAvgIterations);
  state.counters["pdf_MB"] = QFileInfo(pdf).size() / 1e6;
  state.counters["peak_RSS_MB"] = bench::PeakRssMb();
}

void BM_Qr1SheetsToPdf(benchmark::State& state) {
  const int count = int(state.range(0));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listi.pdf"));
  const double cpu = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    PreparedRun prepared = PrepareSheetRun(Form("qr1"), Sheets(count), {});
    if (!report::WritePdf(*prepared.run, path).ok()) state.SkipWithError("PDF failed");
  }
  Report(state, cpu, path);
}
BENCHMARK(BM_Qr1SheetsToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Qr1SheetsToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Qr1SheetsWithLetterToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  const QString letter = WriteLetterWithLogo(dir);
  const QString path = dir.filePath(QStringLiteral("listi.pdf"));
  const double cpu = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    PreparedRun prepared = PrepareSheetRun(Form("qr1"), Sheets(1000, letter), {});
    if (!prepared.run || !report::WritePdf(*prepared.run, path).ok())
      state.SkipWithError("PDF failed");
  }
  state.counters["letter_KB"] = QFileInfo(letter).size() / 1024.0;
  Report(state, cpu, path);
}
BENCHMARK(BM_Qr1SheetsWithLetterToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Qr1SheetsAsOnePrintJob(benchmark::State& state) {
  bench::SilentMessages silent;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tiskalnik.pdf"));
  bench::PdfPrinter printer(path);
  report::SetPrintSink(&printer);
  SettingsStore().WriteBoolean(QStringLiteral("Qr1\\Predogled"), false);
  const double cpu = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    if (PrintSheets(Form("qr1"), Sheets(1000))) state.SkipWithError("print failed");
  }
  state.counters["jobs"] = printer.jobs;
  Report(state, cpu, path);
  report::SetPrintSink(nullptr);
}
BENCHMARK(BM_Qr1SheetsAsOnePrintJob)->Unit(benchmark::kMillisecond)->Iterations(3);

// The real printer path: 1,000 sheets as one job on the default printer
// (a CUPS PDF printer, say); skipped where none is installed.
void BM_Qr1SheetsToDefaultPrinter(benchmark::State& state) {
  if (QPrinterInfo::defaultPrinter().isNull()) {
    state.SkipWithError("no default printer is installed");
    return;
  }
  const double cpu = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    PreparedRun prepared = PrepareSheetRun(Form("qr1"), Sheets(1000), {});
    const report::OutputResult result = report::PrintToDefaultPrinter(*prepared.run);
    if (!result.ok()) state.SkipWithError(qPrintable(result.error->text));
    state.counters["pages"] = result.pagesOut;
  }
  state.counters["cpu_s_all_threads"] = bench::ProcessCpuSeconds() - cpu;
  state.counters["peak_RSS_MB"] = bench::PeakRssMb();
}
BENCHMARK(BM_Qr1SheetsToDefaultPrinter)->Unit(benchmark::kMillisecond)->Iterations(1);

// From "Tiskaj!" to the preview's page painted on the screen; the first
// click of the process (fonts, the blank form, the dialog) is its own figure.
void BM_Qr1PrintToPreviewPainted(benchmark::State& state) {
  SettingsStore().WriteBoolean(QStringLiteral("Qr1\\Predogled"), true);
  report::SetPrintSink(nullptr);
  const PaymentOrder order = bench::SampleOrder(7);
  QElapsedTimer clock;
  qint64 paintedNs = -1;
  // The preview's pages are drawn by its graphics view's viewport.
  struct PaintWatch : QObject {
    QElapsedTimer* clock;
    qint64* painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::Paint || *painted >= 0 || !watched->isWidgetType()) return false;
      auto* widget = static_cast<QWidget*>(watched);
      auto* view = qobject_cast<QGraphicsView*>(widget->parentWidget());
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(widget->window());
      if (view && dialog && view->viewport() == widget) {
        *painted = clock->nsecsElapsed();
        QTimer::singleShot(0, dialog, &QDialog::close);
      }
      return false;
    }
  } watch;
  watch.clock = &clock;
  watch.painted = &paintedNs;
  qApp->installEventFilter(&watch);
  bool first = true;
  for (auto _ : state) {
    paintedNs = -1;
    clock.start();
    PrintWindowParts(Form("qr1"), {{FormPart(order)}});
    if (paintedNs < 0) state.SkipWithError("no page was painted");
    if (first) state.counters["first_click_ms"] = double(paintedNs) / 1e6;
    first = false;
    state.SetIterationTime(double(paintedNs) / 1e9);
  }
  qApp->removeEventFilter(&watch);
}
BENCHMARK(BM_Qr1PrintToPreviewPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
