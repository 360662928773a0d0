#pragma once
// What every benchmark program shares: a home of its own, so no benchmark
// reads or writes the running user's settings or data, and the figures of
// time and memory that count every thread.

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace nalogar::bench {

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

}  // namespace nalogar::bench
