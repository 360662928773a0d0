// The symbols of a run made on every core while pages are drawn: every one
// is the symbol of its own order, whether the asking thread waits or makes
// symbols itself, symbols skipped are dropped, a step's refusal comes back
// with its own order, and the pipeline ends cleanly however early it is
// dropped. Run under the thread sanitizer build (the tsan preset) it also
// shows the work is free of races.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sheets/SymbolPipeline.h"
#include "support/QrReadBack.h"
#include "support/SampleOrders.h"

namespace nalogar {
namespace {

struct Orders {
  std::vector<PaymentOrder> orders;
  std::vector<QrMatrix> serial;

  explicit Orders(int count) {
    for (int i = 0; i < count; ++i) {
      orders.push_back(test::FullOrder());
      orders.back().placnik.naziv += QString::number(i);  // a symbol of its own
      serial.push_back(MakeUpnQrSymbol(orders.back()).matrix);
    }
  }
};

TEST(SymbolPipeline, EverySymbolIsItsOwnOrders) {
  const Orders run(40);
  const struct {
    const char* name;
    std::size_t ahead;               // orders handed in before the first is taken
    std::vector<std::size_t> taken;  // in order; those between are skipped
  } cases[] = {
      {"all handed in first", 40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 39}},
      {"handed in one ahead of taking", 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"some skipped, as a run started again skips", 8, {0, 3, 4, 20, 21, 35}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SymbolPipeline pipeline;
    std::size_t added = 0;
    const auto addUpTo = [&](std::size_t end) {
      for (; added < std::min(end, run.orders.size()); ++added)
        ASSERT_EQ(pipeline.add(run.orders[added]), added);
    };
    addUpTo(c.ahead);
    for (std::size_t number : c.taken) {
      addUpTo(number + c.ahead);
      const MadeSymbol symbol = pipeline.take(number);
      ASSERT_TRUE(symbol.ok()) << symbol.error.toStdString();
      EXPECT_EQ(test::MatrixOf(symbol.modules), run.serial[number]) << number;
      EXPECT_EQ(pipeline.inFlight(), added - number - 1);
    }
  }
}

TEST(SymbolPipeline, AStepsRefusalIsTheSymbolOfItsOwnOrder) {
  const Orders run(12);
  const QString refused = run.orders[5].placnik.naziv;
  SymbolPipeline pipeline([&refused](const PaymentOrder& order) {
    if (order.placnik.naziv == refused) {
      MadeSymbol symbol;
      symbol.error = QStringLiteral("zavrnjen");
      return symbol;
    }
    return MakeDrawnSymbol(order);
  });
  for (const PaymentOrder& order : run.orders) pipeline.add(order);
  for (std::size_t i = 0; i < run.orders.size(); ++i) {
    const MadeSymbol symbol = pipeline.take(i);
    EXPECT_EQ(symbol.error, i == 5 ? QStringLiteral("zavrnjen") : QString()) << i;
  }
}

TEST(SymbolPipeline, DroppedEarlyItEndsWithoutWaitingForTheRest) {
  const Orders run(200);
  for (std::size_t taken : {std::size_t(0), std::size_t(1), std::size_t(50)}) {
    auto pipeline = std::make_unique<SymbolPipeline>();
    for (const PaymentOrder& order : run.orders) pipeline->add(order);
    for (std::size_t i = 0; i < taken; ++i) ASSERT_TRUE(pipeline->take(i).ok());
    pipeline.reset();  // a stopped or failed run
  }
}

}  // namespace
}  // namespace nalogar
