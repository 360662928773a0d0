#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/Background.h"

class QWidget;

namespace nalogar {

// How far work on another thread has come: the work writes it, the window
// reads it.
class WorkProgress {
 public:
  void Set(qint64 done, qint64 total) {
    m_total.store(total);
    m_done.store(done);
  }
  // From 0 to 1000.
  int Permille() const;

 private:
  std::atomic<qint64> m_done{0};
  std::atomic<qint64> m_total{0};
};

using ProgressWork = std::function<void(const CancelFlag& cancel, WorkProgress& progress)>;

// Runs `work` on a thread of its own while a window-modal progress dialog
// over `parent` (object name "dlgNapredek") shows how far it has come, with
// "Prekliči", which sets the flag the work watches; the dialog stays, saying
// so, until the work has ended. The window's events go on meanwhile. Returns
// true when the work has ended, false when the program ended first.
bool RunWithProgress(QWidget* parent, const QString& title, const QString& label,
                     ProgressWork work);

// The same, with the work's result; nothing when the program ended first.
template <class Result>
std::optional<Result> RunWithProgress(
    QWidget* parent, const QString& title, const QString& label,
    std::function<Result(const CancelFlag&, WorkProgress&)> work) {
  auto result = std::make_shared<std::optional<Result>>();
  const bool ended = RunWithProgress(
      parent, title, label,
      [result, work = std::move(work)](const CancelFlag& cancel, WorkProgress& progress) {
        *result = work(cancel, progress);
      });
  if (!ended) return std::nullopt;
  return std::move(*result);
}

}  // namespace nalogar
