#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "platform/db/PrintHistory.h"
#include "platform/report/ReportOutput.h"
#include "sheets/OutputJob.h"
#include "sheets/SheetRun.h"

// What a finished output job leaves in the print history. Every run of
// orders whose job sent something out (printed, or written into a file) is
// recorded once, while recording is on: in the windows as the user's
// "Vodi zgodovino tiskanja" says at that moment, once the database may be
// written; in the export command only when asked to. A record that cannot
// be written is said by whoever shows the job's outcome: the print stands.
namespace nalogar {

enum class HistoryMode {
  Off,       // nothing is recorded (no database, or one that may not be written)
  AsChosen,  // as "Vodi zgodovino tiskanja" says when the job ends
  EveryJob,  // every job (the export command asked for it)
};
void SetJobHistory(HistoryMode mode);
bool JobHistoryOn();

// How many months the history keeps, as the user chose (1 to 120).
inline constexpr int kMostKeptMonths = 120;
int KeptMonths();

// At the windows' start: records from now on, as the user chooses, when the
// database may be written, and forgets the jobs older than the months the
// user keeps when the history is kept.
void StartJobHistory(bool writable);

// Records the pages of `run` that went out, as `end` says, where they went.
// Why the record could not be written (nothing when it was, or when nothing
// went out or nothing is recorded).
std::optional<QString> RecordFinishedJob(const SheetRun& run, const report::JobEnd& end);

// "… v zgodovino tiskanja pa posla ni bilo mogoče zapisati: <why>": what a
// window or the export command says of a record that could not be written.
QString NotRecordedText(const QString& why);

// A job's short description: the recipient (or that there are several) and
// how many orders ("Društvo Lipa, 336 nalogov"); a single order names its
// payer instead ("Društvo Lipa, plačnik Janez Novak").
QString JobDescription(const std::vector<SheetOrders>& sheets);

// "1 nalog", "2 naloga", "3 nalogi", "5 nalogov" (and so on by the last two
// digits).
QString OrdersCountText(int count);

// A recorded job's sheets, read back from its orders file, for printing
// again or saving; nothing, with the reason in Slovenian, when its form or
// its orders cannot be read.
struct PastJob {
  const SheetForm* form = nullptr;
  std::vector<SheetOrders> sheets;
};
std::optional<PastJob> ReadPastJob(const HistoryJob& job, QString& problem);

}  // namespace nalogar
