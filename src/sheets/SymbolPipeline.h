#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/PaymentOrder.h"
#include "core/QrSymbol.h"
#include "platform/report/ReportModel.h"

namespace nalogar {

// A symbol made for a page: the payload it carries and the one picture the
// page draws it as, or why there is none.
struct MadeSymbol {
  QByteArray payload;
  report::ModuleMatrix modules;
  QString error;
  // Made, but an independent reader did not give back `payload` from it.
  bool unreadable = false;

  bool ok() const { return error.isEmpty(); }
};

// A symbol made and drawn as its picture, not read back.
MadeSymbol DrawnSymbol(const QrSymbolResult& made);
MadeSymbol MakeDrawnSymbol(const PaymentOrder& order);

// Makes the UPN QR symbols of a run of orders on every core while the
// caller draws pages. The caller hands the orders in ahead of the pages
// that print them and takes the symbols in order; it keeps only a bounded
// number in flight, so memory stays flat however long the run. While a
// symbol it asks for is still being made elsewhere, the asking thread makes
// the next ones instead of waiting, so no core idles.
//
// Each symbol is made by one call of the pipeline's step, on whichever
// thread is free, picture and all; a step that checks more of a symbol
// (reading it back, say) returns its refusal as the symbol's error.
class SymbolPipeline {
 public:
  using Step = std::function<MadeSymbol(const PaymentOrder&)>;

  explicit SymbolPipeline(Step step = MakeDrawnSymbol);
  ~SymbolPipeline();
  SymbolPipeline(const SymbolPipeline&) = delete;
  SymbolPipeline& operator=(const SymbolPipeline&) = delete;

  // Hands in the next order; its number is the count of orders before it.
  std::size_t add(PaymentOrder order);
  // Orders handed in whose symbols were not taken yet.
  std::size_t inFlight() const;

  // The symbol of order `number`. Symbols are taken in order; those of
  // orders before `number` not taken are dropped.
  MadeSymbol take(std::size_t number);

 private:
  enum class State { Waiting, Making, Ready };
  struct Slot {
    PaymentOrder order;
    State state = State::Waiting;
    MadeSymbol symbol;
  };
  void work();
  // A waiting order to make, by its number; false when there is none.
  bool claim(std::size_t& number);
  void make(std::unique_lock<std::mutex>& lock, std::size_t number);
  Slot& slot(std::size_t number) { return m_slots[number - m_first]; }

  Step m_step;
  std::deque<Slot> m_slots;  // orders m_first, m_first + 1, ...
  std::size_t m_first = 0;
  bool m_stopping = false;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::thread> m_workers;
};

}  // namespace nalogar
