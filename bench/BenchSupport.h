#pragma once
// What every benchmark program shares: a home of its own, so no benchmark
// reads or writes the running user's settings or data, and the figures of
// time and memory that count every thread.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QStringList>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/CheckDigits.h"
#include "core/PaymentOrder.h"
#include "platform/Allocator.h"
#include "platform/print/PrintOutput.h"
#include "shell/MsgDlg.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace nalogar::bench {

// Accounts and a reference with right check digits, so that the field
// checks pass as they do for a careful user's data.
inline const QString kPayerAccount = QStringLiteral("056000000012333");
inline const QString kRecipientAccount = QStringLiteral("029220012345670");

// `number` followed by its modulo 11 check digit: a reference of model SI12.
inline QString Si12Reference(qint64 number) {
  const QString digits = QString::number(number);
  return digits + QString::number(Mod11CheckDigit(digits));
}

// Order `i` of a run: each a little different, with accounts and an SI12
// reference that pass the checks.
inline PaymentOrder SampleOrder(int i) {
  PaymentOrder o;
  o.placnik = {kPayerAccount,
               QStringLiteral("SI00"),
               QString::number(i),
               QStringLiteral(u"Plačnik Številka %1").arg(i),
               QStringLiteral(u"Šmartinska cesta %1").arg(i % 200),
               QStringLiteral(u"1000 Ljubljana")};
  o.prejemnik = {kRecipientAccount,
                 QStringLiteral("SI12"),
                 Si12Reference(100000 + i),
                 QStringLiteral(u"Društvo Žerjav"),
                 QStringLiteral(u"Čopova ulica 3"),
                 QStringLiteral(u"2000 Maribor")};
  o.znesek = Money::FromCents(1000 + i);
  o.kodanamena = QStringLiteral("OTHR");
  o.namen = QStringLiteral(u"Članarina %1").arg(i);
  return o;
}

// Points HOME and the XDG folders into a temporary folder for the life of
// the process. Call first thing in main, before any Qt object exists.
inline void UseTemporaryHome() {
  static QTemporaryDir home;
  const QByteArray root = home.path().toLocal8Bit();
  setenv("HOME", root.constData(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
  setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
  setenv("XDG_CACHE_HOME", (root + "/.cache").constData(), 1);
}

// The process's peak resident memory so far, in MB.
inline double PeakRssMb() {
#ifdef Q_OS_UNIX
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
#else
  return 0.0;
#endif
}

// Starts the peak of resident memory afresh (Linux), so one process can
// measure several cases in turn; read it as ProcStatusMb("VmHWM").
inline void ResetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A memory line of /proc/self/status in MB: "VmHWM" is the peak of all
// resident memory (mapped files included), "RssAnon" the process's own
// memory now. 0 where there is no such file.
inline double ProcStatusMb(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(name) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
  }
  return 0.0;
}

// CPU seconds of every thread of the process so far.
inline double ProcessCpuSeconds() {
#ifdef Q_OS_UNIX
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#else
  return 0.0;
#endif
}

// What one run of another program cost: its own CPU seconds (all its
// threads), the wall time from start to end, and its peak resident memory.
struct ChildRun {
  int exitCode = -1;
  double cpuSeconds = 0.0;
  double wallSeconds = 0.0;
  double peakMb = 0.0;
};

// Runs `program` with `arguments` to its end, its standard output into
// `stdoutPath` (or thrown away), standard error passed through.
inline ChildRun RunChild(const QString& program, const QStringList& arguments,
                         const QString& stdoutPath = QStringLiteral("/dev/null")) {
  ChildRun run;
#ifdef Q_OS_UNIX
  std::vector<QByteArray> bytes{program.toLocal8Bit()};
  for (const QString& argument : arguments) bytes.push_back(argument.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.toLocal8Bit().constData(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  QElapsedTimer clock;
  clock.start();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = double(clock.nsecsElapsed()) / 1e9;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMb = usage.ru_maxrss / 1024.0;
  }
  posix_spawn_file_actions_destroy(&actions);
#else
  Q_UNUSED(program);
  Q_UNUSED(arguments);
  Q_UNUSED(stdoutPath);
#endif
  return run;
}

// The whole main of a benchmark program: the program's own allocator
// setting, a temporary home, the offscreen platform unless another is asked
// for, an application, and the benchmarks.
inline int RunBenchmarks(int argc, char** argv) {
  KeepLargeBlocksForReuse();
  UseTemporaryHome();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The printer's side of the print seam: one job of many pages, written as a
// PDF as the printer would be given it.
class PdfPrinter final : public report::PrintSink {
 public:
  explicit PdfPrinter(QString path) : m_path(std::move(path)) {}
  report::OutputResult preview(report::PageRun& run) override { return print(run, {}); }
  report::OutputResult print(report::PageRun& run, const report::PageProgress& progress) override {
    ++jobs;
    return report::WritePdf(run, m_path, report::RenderMode::Paper, progress);
  }
  int jobs = 0;

 private:
  QString m_path;
};

// Takes every message as a user clicking OK would, while it lives.
class SilentMessages final : public MessagePresenter {
 public:
  SilentMessages() { SetMessagePresenter(this); }
  ~SilentMessages() override { SetMessagePresenter(nullptr); }
  SilentMessages(const SilentMessages&) = delete;
  SilentMessages& operator=(const SilentMessages&) = delete;
  bool Present(const QString&, DialogKind, bool) override { return true; }
};

}  // namespace nalogar::bench
