#include <QFile>
#include <QProcessEnvironment>

#include <cstdio>
#include <memory>

#include "batch/BatchFeatures.h"
#include "forms/FormsFeatures.h"
#include "history/HistoryFeatures.h"
#include "platform/Allocator.h"
#include "platform/DataFolder.h"
#include "platform/ProgramLock.h"
#include "registers/RegistersFeatures.h"
#include "shell/Application.h"
#include "shell/Main.h"
#include "shell/MsgDlg.h"
#include "shell/ProgramOptions.h"
#include "updates/Updater.h"
#include "updates/UpdatesFeatures.h"

namespace {

// Answers --help and --version, refuses a wrong argument and says that
// there is no desktop, all before the application object exists, so they
// work without a display.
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
  if (answered) return answered;
  if (const std::optional<int> refused = nalogar::RefuseUnknownArguments(arguments, err))
    return refused;
  if (const std::optional<QString> missing =
          nalogar::MissingDesktop(arguments, QProcessEnvironment::systemEnvironment())) {
    err.write(missing->toUtf8());
    return nalogar::kNoDesktop;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  nalogar::KeepLargeBlocksForReuse();
  if (const std::optional<int> answered = AnswerBeforeStart(argc, argv)) return *answered;
  auto connecting = std::make_unique<nalogar::DesktopConnection>();
  nalogar::TApplication app(argc, argv);
  connecting.reset();

  // One window program per data folder: a second start brings the first forward.
  nalogar::ProgramLock lock(nalogar::DataFolderPath());
  switch (lock.Take()) {
    case nalogar::ProgramLock::Outcome::Forwarded:
      return 0;
    case nalogar::ProgramLock::Outcome::Unreachable:
      nalogar::ShowDialog(QStringLiteral(u"Nalogar je že odprt. Njegovo okno poiščite v opravilni "
                                         u"vrstici."),
                          nalogar::DialogKind::Information, true);
      return 0;
    case nalogar::ProgramLock::Outcome::First:
    case nalogar::ProgramLock::Outcome::Unlocked:
      break;
  }

  nalogar::RegisterRegistersFeatures();
  nalogar::RegisterFormsFeatures();
  nalogar::RegisterBatchFeatures();
  nalogar::RegisterHistoryFeatures();
  nalogar::RegisterUpdatesFeatures();
  nalogar::RemoveLeftoverUpdater();  // left by a finished update

  nalogar::TAMain window;
  QObject::connect(&lock, &nalogar::ProgramLock::LaterStart, &window,
                   &nalogar::TAMain::BringForward);
  window.show();
  return nalogar::TApplication::exec();
}
