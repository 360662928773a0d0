// Cold start of the program: a new process, from its start to the main
// window's first paint, and the peak memory of that process. Each run starts
// this same binary as a child ("--start-child") in a home folder of its own:
// "first start" in an empty home (data folder, database and settings are
// made), "next start" in a home prepared by an earlier start.
// Run under xvfb-run for the real windowing system; offscreen otherwise.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

#include "forms/FormsFeatures.h"
#include "registers/RegistersFeatures.h"
#include "shell/Application.h"
#include "shell/Main.h"
#include "updates/UpdatesFeatures.h"

namespace {

long PeakMemoryKiB() {
#ifdef Q_OS_UNIX
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
#else
  return 0;
#endif
}

// Reports "shown <peak KiB>" on the main window's first paint, then ends:
// what the program's own entry does, up to the moment the user sees it.
class FirstPaint final : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !m_done) {
      m_done = true;
      QTimer::singleShot(0, [] {
        std::printf("shown %ld\n", PeakMemoryKiB());
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  bool m_done = false;
};

int RunChild(int argc, char** argv) {
  nalogar::TApplication app(argc, argv);
  nalogar::RegisterRegistersFeatures();
  nalogar::RegisterFormsFeatures();
  nalogar::RegisterUpdatesFeatures();
  nalogar::TAMain window;
  FirstPaint watcher;
  window.installEventFilter(&watcher);
  window.show();
  return nalogar::TApplication::exec();
}

struct Start {
  double seconds;
  long peakKiB;
};

std::optional<Start> StartOnce(const QString& home) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_CONFIG_HOME", home + "/.config");
  env.insert("XDG_DATA_HOME", home + "/.local/share");
  env.insert("XDG_CACHE_HOME", home + "/.cache");
  if (!env.contains("QT_QPA_PLATFORM") && !env.contains("DISPLAY"))
    env.insert("QT_QPA_PLATFORM", "offscreen");
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(home);
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), {"--start-child"});
  while (child.waitForReadyRead(10000)) {
    if (child.canReadLine()) break;
  }
  const double seconds = clock.nsecsElapsed() / 1e9;
  const QByteArray line = child.readLine().trimmed();
  child.waitForFinished(10000);
  if (!line.startsWith("shown ")) return std::nullopt;
  return Start{seconds, line.mid(6).toLong()};
}

void Measure(benchmark::State& state, bool prepared) {
  long peak = 0;
  for (auto _ : state) {
    QTemporaryDir home;
    if (prepared) StartOnce(home.path());
    const std::optional<Start> start = StartOnce(home.path());
    if (!start) {
      state.SkipWithError("the child did not show the main window");
      return;
    }
    state.SetIterationTime(start->seconds);
    peak = std::max(peak, start->peakKiB);
  }
  state.counters["peak_MiB"] = peak / 1024.0;
}

void BM_FirstStart(benchmark::State& state) { Measure(state, false); }
void BM_NextStart(benchmark::State& state) { Measure(state, true); }
BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_NextStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--start-child") == 0) return RunChild(argc, argv);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
