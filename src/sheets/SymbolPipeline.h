#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/PaymentOrder.h"
#include "core/QrSymbol.h"

namespace nalogar {

// Makes the UPN QR symbols of a run of orders on the other cores while the
// caller draws pages: workers keep a bounded distance ahead of what was
// taken, so memory stays flat however long the run. A symbol asked for
// before any worker got to it is made by the asking thread.
class SymbolPipeline {
 public:
  // The orders stay the caller's and must outlive the pipeline.
  explicit SymbolPipeline(const std::vector<const PaymentOrder*>& orders, int lookahead = 64);
  ~SymbolPipeline();
  SymbolPipeline(const SymbolPipeline&) = delete;
  SymbolPipeline& operator=(const SymbolPipeline&) = delete;

  // The symbol of order `index`; each is handed out once and then
  // forgotten, so asking again (a preview printing) makes it anew.
  QrSymbolResult take(std::size_t index);

 private:
  enum class State { Waiting, Making, Ready, Taken };
  void work();
  bool claimNext(std::size_t& index);

  std::vector<const PaymentOrder*> m_orders;
  std::vector<State> m_states;
  std::vector<std::optional<QrSymbolResult>> m_symbols;
  std::size_t m_next = 0;   // the next order no one has claimed
  std::size_t m_taken = 0;  // orders before this one were taken
  std::size_t m_lookahead;
  bool m_stopping = false;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::thread> m_workers;
};

}  // namespace nalogar
