#include "sheets/SymbolPipeline.h"

#include <algorithm>

#include "platform/report/ReportRenderer.h"

namespace nalogar {

MadeSymbol DrawnSymbol(const QrSymbolResult& made) {
  MadeSymbol symbol{made.payload, {}, made.error, made.unreadable};
  const QrMatrix& m = made.matrix;
  if (made.ok() && m.size > 0)
    symbol.modules.picture = report::SymbolPicture(m.size, m.size, m.modules.data());
  return symbol;
}

MadeSymbol MakeDrawnSymbol(const PaymentOrder& order) {
  return DrawnSymbol(MakeUpnQrSymbol(order));
}

SymbolPipeline::SymbolPipeline(Step step) : m_step(std::move(step)) {
  // The asking thread makes symbols too when it would wait, so one worker
  // fewer than there are cores keeps every core busy.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned w = 0; w + 1 < cores; ++w) m_workers.emplace_back([this] { work(); });
}

SymbolPipeline::~SymbolPipeline() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  for (std::thread& worker : m_workers) worker.join();
}

std::size_t SymbolPipeline::add(PaymentOrder order) {
  std::size_t number = 0;
  {
    std::lock_guard lock(m_mutex);
    m_slots.push_back({std::move(order), State::Waiting, {}});
    number = m_first + m_slots.size() - 1;
  }
  m_changed.notify_one();
  return number;
}

std::size_t SymbolPipeline::inFlight() const {
  std::lock_guard lock(m_mutex);
  return m_slots.size();
}

bool SymbolPipeline::claim(std::size_t& number) {
  const auto waiting = std::find_if(m_slots.begin(), m_slots.end(),
                                    [](const Slot& s) { return s.state == State::Waiting; });
  if (waiting == m_slots.end()) return false;
  waiting->state = State::Making;
  number = m_first + std::size_t(waiting - m_slots.begin());
  return true;
}

void SymbolPipeline::make(std::unique_lock<std::mutex>& lock, std::size_t number) {
  // The order is copied (its texts are shared, not duplicated): its slot
  // may be dropped while the symbol is being made.
  const PaymentOrder order = slot(number).order;
  lock.unlock();
  MadeSymbol symbol = m_step(order);
  lock.lock();
  if (number >= m_first && number < m_first + m_slots.size()) {
    slot(number).symbol = std::move(symbol);
    slot(number).state = State::Ready;
  }
  m_changed.notify_all();
}

void SymbolPipeline::work() {
  std::unique_lock lock(m_mutex);
  while (true) {
    std::size_t number = 0;
    m_changed.wait(lock, [&] { return m_stopping || claim(number); });
    if (m_stopping) return;
    make(lock, number);
  }
}

MadeSymbol SymbolPipeline::take(std::size_t number) {
  std::unique_lock lock(m_mutex);
  while (m_first < number && !m_slots.empty()) {
    m_slots.pop_front();
    ++m_first;
  }
  while (slot(number).state != State::Ready) {
    std::size_t other = number;
    if (slot(number).state == State::Waiting) {
      slot(number).state = State::Making;
    } else if (!claim(other)) {
      // Every order in flight is being made: nothing to do but wait.
      m_changed.wait(lock, [&] { return slot(number).state == State::Ready; });
      continue;
    }
    make(lock, other);
  }
  MadeSymbol symbol = std::move(slot(number).symbol);
  m_slots.pop_front();
  ++m_first;
  return symbol;
}

}  // namespace nalogar
