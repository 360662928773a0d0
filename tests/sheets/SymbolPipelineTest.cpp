// The symbols of a run made on the other cores while pages are drawn: every
// one is the symbol of its own order, whatever the order of asking, and the
// pipeline ends cleanly however early it is dropped. Run under the thread
// sanitizer build (the tsan preset) it also shows the work is free of races.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sheets/SymbolPipeline.h"
#include "support/SampleOrders.h"

namespace nalogar {
namespace {

struct Orders {
  std::vector<PaymentOrder> orders;
  std::vector<const PaymentOrder*> pointers;
  std::vector<QrMatrix> serial;

  explicit Orders(int count) {
    for (int i = 0; i < count; ++i) {
      orders.push_back(test::FullOrder());
      orders.back().placnik.naziv += QString::number(i);  // a symbol of its own
    }
    for (const PaymentOrder& order : orders) {
      pointers.push_back(&order);
      serial.push_back(MakeUpnQrSymbol(order).matrix);
    }
  }
};

TEST(SymbolPipeline, EverySymbolIsItsOwnOrdersInAnyOrderOfAsking) {
  const Orders run(40);
  const struct {
    const char* name;
    std::vector<std::size_t> asked;
    int lookahead;
  } cases[] = {
      {"in order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, 64},
      {"backwards, past the lookahead", {39, 30, 20, 10, 5, 4, 3, 2, 1, 0}, 3},
      {"asked twice, as a preview printing asks again", {0, 1, 2, 0, 1, 2, 2}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SymbolPipeline pipeline(run.pointers, c.lookahead);
    for (std::size_t index : c.asked) {
      const QrSymbolResult symbol = pipeline.take(index);
      ASSERT_TRUE(symbol.ok()) << symbol.error.toStdString();
      EXPECT_EQ(symbol.matrix.modules, run.serial[index].modules) << index;
    }
  }
}

TEST(SymbolPipeline, DroppedEarlyItEndsWithoutWaitingForTheRest) {
  const Orders run(200);
  for (std::size_t taken : {std::size_t(0), std::size_t(1), std::size_t(50)}) {
    auto pipeline = std::make_unique<SymbolPipeline>(run.pointers, 8);
    for (std::size_t i = 0; i < taken; ++i) ASSERT_TRUE(pipeline->take(i).ok());
    pipeline.reset();  // a stopped or failed run
  }
}

}  // namespace
}  // namespace nalogar
