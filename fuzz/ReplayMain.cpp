// Runs a fuzz target's entry function over every file of the folders given,
// as libFuzzer would run them one by one, without libFuzzer: the ordinary
// build (any compiler) builds every target this way and CTest replays its
// seeds, so a target that no longer builds, or a seed that crashes it or
// breaks one of its checks, fails the test run.
//   <target> FOLDER...
#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "support/TemporaryHome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional in a target, as for libFuzzer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char* argv[]) {
  // A target may start Qt, which reads and writes below the home folder.
  QTemporaryDir home;
  if (!home.isValid()) return 3;
  nalogar::test::UseTemporaryHome(home);
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

  QStringList inputs;
  for (int i = 1; i < argc; ++i) {
    QDirIterator files(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) inputs << files.next();
  }
  inputs.sort();  // the same order every run
  for (const QString& path : inputs) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      return 1;
    }
    const QByteArray bytes = file.readAll();
    std::fprintf(stderr, "%s (%lld bytes)\n", qPrintable(path),
                 static_cast<long long>(bytes.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           static_cast<size_t>(bytes.size()));
  }
  // A replay of nothing would pass whatever the target does.
  if (inputs.isEmpty()) {
    std::fprintf(stderr, "no inputs in the folders given\n");
    return 1;
  }
  std::fprintf(stderr, "%lld inputs ran\n", static_cast<long long>(inputs.size()));
  return 0;
}
