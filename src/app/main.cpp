#include <QFile>

#include <cstdio>

#include "batch/BatchFeatures.h"
#include "forms/FormsFeatures.h"
#include "platform/Allocator.h"
#include "registers/RegistersFeatures.h"
#include "shell/Application.h"
#include "shell/Main.h"
#include "shell/ProgramOptions.h"
#include "updates/Updater.h"
#include "updates/UpdatesFeatures.h"

namespace {

// Answers --help and --version before the application object exists, so
// they work without a display.
std::optional<int> AnswerBeforeStart(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QFile out;
  QFile err;
  out.open(stdout, QIODevice::WriteOnly);
  err.open(stderr, QIODevice::WriteOnly);
  const std::optional<int> answered = nalogar::AnswerProgramOptions(arguments, out);
  // The answer leaves its buffers only here, where a full disk shows.
  if (answered && (*answered != 0 || !out.flush())) {
    err.write(QStringLiteral(u"nalogar: izhoda ni mogoče zapisati\n").toUtf8());
    return 2;
  }
  return answered;
}

}  // namespace

int main(int argc, char* argv[]) {
  nalogar::KeepLargeBlocksForReuse();
  if (const std::optional<int> answered = AnswerBeforeStart(argc, argv)) return *answered;
  nalogar::TApplication app(argc, argv);
  {
    QFile err;
    err.open(stderr, QIODevice::WriteOnly);
    if (const std::optional<int> refused =
            nalogar::RefuseLeftoverArguments(QCoreApplication::arguments().mid(1), err))
      return *refused;
  }

  nalogar::RegisterRegistersFeatures();
  nalogar::RegisterFormsFeatures();
  nalogar::RegisterBatchFeatures();
  nalogar::RegisterUpdatesFeatures();
  nalogar::RemoveLeftoverUpdater();  // left by a finished update

  nalogar::TAMain window;
  window.show();
  return nalogar::TApplication::exec();
}
