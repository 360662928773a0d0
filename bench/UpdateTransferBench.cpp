// The update check and download against a local HTTPS server that floods,
// drips or serves a large program: how long until the answer, the peak memory
// of the whole process (reset before each case), and the longest the window
// thread went without handling its events meanwhile.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <string>

#include "shell/MsgDlg.h"
#include "support/LocalHttpsServer.h"
#include "support/TestCrypto.h"
#include "updates/Updater.h"

#include "BenchSupport.h"

namespace {

using namespace nalogar;

constexpr qint64 MB = 1024 * 1024;

// Runs `start` (which calls `done` later) and waits on the window thread,
// timing the longest pause between two of its 5 ms ticks and sampling the
// process's own memory at each.
struct Waited {
  double seconds;
  double longestPauseMs;
  double peakAnonMb;
};
Waited WaitOnTheWindowThread(const std::function<void(std::function<void()> done)>& start) {
  QEventLoop loop;
  QElapsedTimer clock;
  QElapsedTimer sinceTick;
  qint64 longest = 0;
  double anon = bench::ProcStatusMb("RssAnon");
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longest = std::max(longest, sinceTick.nsecsElapsed());
    sinceTick.restart();
    anon = std::max(anon, bench::ProcStatusMb("RssAnon"));
  });
  clock.start();
  sinceTick.start();
  tick.start(5);
  bool finished = false;
  start([&] {
    finished = true;
    loop.quit();
  });
  if (!finished) loop.exec();
  return {clock.nsecsElapsed() / 1e9, longest / 1e6, anon};
}

// Silence every message the updater would show.
class Silent final : public MessagePresenter {
 public:
  bool Present(const QString&, DialogKind, bool) override { return false; }
};

// The server, the signing key and the update window's surroundings, made
// once the application exists.
struct Fixture {
  Fixture() {
    SetMessagePresenter(&silent);
    QSettings("Velnik", "Nalogar").setValue("Izdelovalec/Posodobitve", server.BaseUrl());
    environment.publicKeyPem = key.publicKeyPem;
    environment.http = test::LocalHttpsServer::TrustingClientOptions();
    environment.http.responseTimeoutMs = 10000;
    environment.programFolder = folder.path();
  }
  Silent silent;
  // The test server script is found through this variable.
  bool sourceKnown = qputenv("NALOGAR_SOURCE_DIR", NALOGAR_SOURCE_DIR);
  test::SigningKey key = test::MakeSigningKey();
  test::LocalHttpsServer server;
  QTemporaryDir folder;
  UpdaterEnvironment environment;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void Report(benchmark::State& state, const Waited& waited) {
  state.SetIterationTime(waited.seconds);
  state.counters["peak_RSS_MB"] = bench::ProcStatusMb("VmHWM");
  state.counters["peak_anon_MB"] = waited.peakAnonMb;
  state.counters["window_pause_ms"] = waited.longestPauseMs;
}

// 0: 2 GB announced, 1: 2 GB without a length, 2: one byte a second.
void BM_VersionCheck(benchmark::State& state) {
  Fixture& f = Shared();
  const QString path = "/apps/nalogar/latest";
  const char* labels[] = {"flood of 2 GB, announced", "flood of 2 GB, no length",
                          "a byte a second, deadline 5 s"};
  state.SetLabel(labels[state.range(0)]);
  UpdaterEnvironment environment = f.environment;
  environment.limits.versionDeadlineMs = 5000;
  if (state.range(0) == 2) {
    f.server.Drip(path, "392" + QByteArray(20, ' '), 1, 1000);
  } else {
    f.server.Flood(path, qint64(2) << 30, state.range(0) == 0);
  }
  for (auto _ : state) {
    bench::ResetPeakRss();
    VersionAnswer answer;
    const Waited waited = WaitOnTheWindowThread([&](std::function<void()> done) {
      AskLatestVersion(nullptr, environment, [&answer, done](const VersionAnswer& a) {
        answer = a;
        done();
      });
    });
    if (answer.kind != VersionAnswer::Kind::Failed) state.SkipWithError("not refused");
    Report(state, waited);
  }
}
BENCHMARK(BM_VersionCheck)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// 0: a signed program of 60 MB, 1: 2 GB without a length (refused at 64 MB).
void BM_Download(benchmark::State& state) {
  Fixture& f = Shared();
  const QString path = "/apps/" + UpdaterFileName();
  state.SetLabel(state.range(0) == 0 ? "signed program of 60 MB" : "flood of 2 GB, no length");
  if (state.range(0) == 0) {
    QByteArray program(60 * MB, '\0');
    for (qsizetype i = 0; i < program.size(); i += 4096) program[i] = char(i / 4096);
    f.server.Serve(path + ".sig", test::Sign(f.key, program));
    f.server.Serve(path, program);
  } else {
    f.server.Flood(path, qint64(2) << 30, false);
  }
  for (auto _ : state) {
    TAUpdater window(nullptr, f.environment);
    bench::ResetPeakRss();
    bool ok = false;
    const Waited waited = WaitOnTheWindowThread([&](std::function<void()> done) {
      QObject::connect(&window, &TAUpdater::DownloadFinished, [&ok, done](bool result) {
        ok = result;
        done();
      });
      window.DownloadUpdater();
    });
    if (ok != (state.range(0) == 0)) state.SkipWithError("unexpected end of the download");
    Report(state, waited);
  }
}
BENCHMARK(BM_Download)
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
