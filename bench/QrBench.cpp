// Cost of the UPN QR path: payload plus symbol for one order, and a batch of
// 1,000 orders spread over the machine's cores.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/QrSymbol.h"
#include "core/UpnQrPayload.h"

namespace nalogar {
namespace {

PaymentOrder BenchOrder(int n) {
  PaymentOrder order;
  order.placnik.naziv = QStringLiteral(u"Marija Žagar Košir");
  order.placnik.naslov = QStringLiteral(u"Čopova ulica %1").arg(n % 200);
  order.placnik.kraj = QStringLiteral(u"1000 Ljubljana");
  order.znesek = Money::FromCents(1000 + n);
  order.kodanamena = QStringLiteral(u"OTHR - Drugi nameni plačila");
  order.namen = QStringLiteral(u"Članarina %1").arg(n);
  order.rok = QDate(2026, 12, 31);
  order.tiskajRok = true;
  order.prejemnik.iban = QStringLiteral("056000000012345");
  order.prejemnik.ref1 = QStringLiteral("SI00");
  order.prejemnik.ref2 = QString::number(100000 + n);
  order.prejemnik.naziv = QStringLiteral(u"Športno društvo Šiška");
  order.prejemnik.naslov = QStringLiteral(u"Trg 3");
  order.prejemnik.kraj = QStringLiteral(u"2000 Maribor");
  return order;
}

void BM_PayloadOnly(benchmark::State& state) {
  const PaymentOrder order = BenchOrder(7);
  for (auto _ : state) benchmark::DoNotOptimize(EncodeUpnQrPayload(BuildUpnQrPayload(order)));
}
BENCHMARK(BM_PayloadOnly);

void BM_PayloadAndSymbolPerOrder(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    const QrSymbolResult symbol = MakeUpnQrSymbol(BenchOrder(n++));
    if (!symbol.ok()) state.SkipWithError("symbol refused");
    benchmark::DoNotOptimize(symbol.matrix.modules.data());
  }
}
BENCHMARK(BM_PayloadAndSymbolPerOrder)->Unit(benchmark::kMillisecond);

// 1,000 orders on state.range(0) threads, each taking the next order.
void BM_ThousandOrders(benchmark::State& state) {
  constexpr int kOrders = 1000;
  const int threads = int(state.range(0));
  std::vector<PaymentOrder> orders;
  for (int i = 0; i < kOrders; ++i) orders.push_back(BenchOrder(i));
  std::vector<QrMatrix> symbols(kOrders);
  for (auto _ : state) {
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        for (int i = next++; i < kOrders; i = next++) {
          symbols[std::size_t(i)] = MakeUpnQrSymbol(orders[std::size_t(i)]).matrix;
        }
      });
    }
    for (std::thread& worker : workers) worker.join();
  }
  state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_ThousandOrders)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
}  // namespace nalogar

BENCHMARK_MAIN();
