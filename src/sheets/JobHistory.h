#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "platform/db/PrintHistory.h"
#include "platform/report/ReportOutput.h"
#include "sheets/OutputJob.h"
#include "sheets/SheetRun.h"

// What a finished output job leaves in the print history. The output job
// records every run of orders that ended (done, or stopped by the user with
// some sheets out) while recording is on; the windows turn it on at start
// when the history is kept and the database may be written, the export
// command only when asked to. A failure to record goes to the log: the
// print stands.
namespace nalogar {

void SetJobHistory(bool on);
bool JobHistoryOn();

// How many months the history keeps, as the user chose (1 to 120).
inline constexpr int kMostKeptMonths = 120;
int KeptMonths();

// At the windows' start: records from now on when the history is kept and
// the database may be written, and forgets the jobs older than the months
// the user keeps.
void StartJobHistory(bool writable);

// Records what of `run` went to `target`, as `result` says; of a run shown
// one sheet per preview, `printedSheets` are those printed from theirs.
void RecordFinishedJob(const SheetRun& run, const OutputTarget& target,
                       const report::OutputResult& result,
                       const std::vector<int>& printedSheets = {});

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
