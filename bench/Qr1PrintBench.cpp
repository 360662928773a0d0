// Single QR sheets: 1,000 sheets into one PDF (symbols made on every core,
// fonts and the renderer kept from page to page), and "Tiskaj!" up to the
// preview window shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "export/RenderQr1.h"
#include "forms/qr/Qr1Print.h"
#include "platform/report/ReportTargets.h"
#include "platform/settings/SettingsKeys.h"

namespace {

using namespace nalogar;

PaymentOrder Order(int i) {
  PaymentOrder o;
  o.placnik = {QStringLiteral("056000000012345"),
               QStringLiteral("SI00"),
               QString::number(i),
               QStringLiteral(u"Plačnik Številka %1").arg(i),
               QStringLiteral(u"Šmartinska cesta %1").arg(i % 200),
               QStringLiteral(u"1000 Ljubljana")};
  o.prejemnik = {QStringLiteral("029220012345678"), QStringLiteral("SI12"),
                 QString::number(100000 + i),       QStringLiteral(u"Društvo Žerjav"),
                 QStringLiteral(u"Čopova ulica 3"), QStringLiteral(u"2000 Maribor")};
  o.znesek = Money::FromCents(1000 + i);
  o.kodanamena = QStringLiteral("OTHR");
  o.namen = QStringLiteral(u"Članarina %1").arg(i);
  return o;
}

double PeakRssMb() {
#ifdef Q_OS_UNIX
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
#else
  return 0.0;
#endif
}

void BM_Qr1ThousandSheetsToPdf(benchmark::State& state) {
  const int count = int(state.range(0));
  std::vector<PaymentOrder> orders;
  for (int i = 0; i < count; ++i) orders.push_back(Order(i));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("listi.pdf"));
  const Qr1PrintSettings settings;
  const Qr1PageOptions options{true, false, {}};
  for (auto _ : state) {
    const std::vector<QrSymbolResult> symbols = MakeSymbolsInParallel(orders);
    report::PdfOutput pdf(path, QStringLiteral("EnojniUPN"));
    for (int i = 0; i < count; ++i) {
      const Qr1Sheet sheet =
          BuildQr1Sheet(orders[std::size_t(i)], options, settings, symbols[std::size_t(i)]);
      if (pdf.addPage(*sheet.layout)) state.SkipWithError("page failed");
    }
    if (pdf.finish()) state.SkipWithError("PDF failed");
  }
  state.counters["pdf_MB"] = QFileInfo(path).size() / 1e6;
  state.counters["peak_RSS_MB"] = PeakRssMb();
}
BENCHMARK(BM_Qr1ThousandSheetsToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the print action's start to the preview window on the screen.
void BM_Qr1PrintToPreviewShown(benchmark::State& state) {
  SettingsStore().Write(keys::qr1::Predogled, true);
  const PaymentOrder order = Order(7);
  for (auto _ : state) {
    QElapsedTimer clock;
    qint64 shownNs = 0;
    QTimer::singleShot(0, [&] {
      shownNs = clock.nsecsElapsed();
      if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    clock.start();
    PrintQr1(order, {});
    state.SetIterationTime(double(shownNs) / 1e9);
  }
}
BENCHMARK(BM_Qr1PrintToPreviewShown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
