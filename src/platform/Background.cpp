#include "platform/Background.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>

namespace nalogar {

namespace {

// Work still running, by its thread; touched on the window thread only.
QHash<QThread*, CancelFlag>& Running() {
  static QHash<QThread*, CancelFlag> running;
  return running;
}

void StopAllAtTheEnd() {
  static bool connected = false;
  if (connected || !QCoreApplication::instance()) return;
  connected = true;
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
    for (auto it = Running().cbegin(); it != Running().cend(); ++it) it.value().Cancel();
    for (QThread* thread : Running().keys()) thread->wait();
  });
}

}  // namespace

void StartInBackground(QObject* context, CancelFlag cancel, std::function<void()> work,
                       std::function<void()> done) {
  StopAllAtTheEnd();
  QThread* thread = QThread::create(std::move(work));
  Running().insert(thread, std::move(cancel));
  // Both run on the window thread once the work has ended; the first only
  // while `context` exists.
  QObject::connect(thread, &QThread::finished, context ? context : QCoreApplication::instance(),
                   std::move(done));
  QObject::connect(thread, &QThread::finished, thread, [thread] {
    Running().remove(thread);
    thread->deleteLater();
  });
  thread->start();
}

}  // namespace nalogar
