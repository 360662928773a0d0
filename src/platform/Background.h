#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace nalogar {

// Asks work running in the background to stop early. Copies share one flag,
// so the window thread keeps one and the work another.
class CancelFlag {
 public:
  CancelFlag() : m_flag(std::make_shared<std::atomic_bool>(false)) {}
  void Cancel() const { m_flag->store(true); }
  bool IsCancelled() const { return m_flag->load(); }

 private:
  std::shared_ptr<std::atomic_bool> m_flag;
};

// Runs `work` on a thread of its own, so no window waits for it, then `done`
// on the thread `context` lives in (the window thread), unless `context` is
// gone by then. When the program ends, work still running is cancelled
// through its flag and waited for.
void StartInBackground(QObject* context, CancelFlag cancel, std::function<void()> work,
                       std::function<void()> done);

// The same, handing the work's result to `done`.
template <class Work, class Done>
void RunInBackground(QObject* context, CancelFlag cancel, Work work, Done done) {
  using Result = std::invoke_result_t<Work&>;
  auto result = std::make_shared<std::optional<Result>>();
  StartInBackground(
      context, std::move(cancel), [result, work = std::move(work)]() mutable { *result = work(); },
      [result, done = std::move(done)]() mutable { done(std::move(**result)); });
}

}  // namespace nalogar
