#include "sheets/SymbolPipeline.h"

#include <algorithm>

namespace nalogar {

SymbolPipeline::SymbolPipeline(const std::vector<const PaymentOrder*>& orders, int lookahead)
    : m_orders(orders),
      m_states(orders.size(), State::Waiting),
      m_symbols(orders.size()),
      m_lookahead(std::size_t(std::max(lookahead, 1))) {
  // One core stays with the caller, who draws the pages.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>(std::max(1u, cores - 1), orders.size());
  for (std::size_t w = 0; w < workers; ++w) m_workers.emplace_back([this] { work(); });
}

SymbolPipeline::~SymbolPipeline() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  for (std::thread& worker : m_workers) worker.join();
}

bool SymbolPipeline::claimNext(std::size_t& index) {
  while (m_next < m_orders.size() && m_states[m_next] != State::Waiting) ++m_next;
  if (m_next >= m_orders.size() || m_next >= m_taken + m_lookahead) return false;
  index = m_next++;
  m_states[index] = State::Making;
  return true;
}

void SymbolPipeline::work() {
  std::unique_lock lock(m_mutex);
  while (true) {
    std::size_t index = 0;
    m_changed.wait(lock, [&] { return m_stopping || claimNext(index); });
    if (m_stopping) return;
    lock.unlock();
    QrSymbolResult symbol = MakeUpnQrSymbol(*m_orders[index]);
    lock.lock();
    m_symbols[index] = std::move(symbol);
    m_states[index] = State::Ready;
    m_changed.notify_all();
  }
}

QrSymbolResult SymbolPipeline::take(std::size_t index) {
  std::unique_lock lock(m_mutex);
  if (m_states[index] == State::Waiting || m_states[index] == State::Taken) {
    // No worker has it: make it here rather than wait.
    m_states[index] = State::Making;
    lock.unlock();
    QrSymbolResult symbol = MakeUpnQrSymbol(*m_orders[index]);
    lock.lock();
    m_symbols[index] = std::move(symbol);
    m_states[index] = State::Ready;
  }
  m_changed.wait(lock, [&] { return m_states[index] == State::Ready; });
  QrSymbolResult symbol = std::move(*m_symbols[index]);
  m_symbols[index].reset();
  m_states[index] = State::Taken;
  m_taken = std::max(m_taken, index + 1);
  lock.unlock();
  m_changed.notify_all();
  return symbol;
}

}  // namespace nalogar
