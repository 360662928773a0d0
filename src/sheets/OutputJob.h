#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "platform/report/OutputTarget.h"
#include "platform/report/PrintSink.h"

// Every run of pages ends here, whatever started it (an entry window, the
// batch, the print history, the test sheet of the print settings, the
// export command): one job with a target, ending in one outcome that every
// surface shows and records alike. Nothing here opens a window but the
// preview, which is a target; what went wrong comes back as a value.
namespace nalogar {

using report::OutputTarget;
using report::TargetKind;

// The resolution of a sheet's picture.
inline constexpr double kPngDpi = 300.0;

// What became of a job.
struct JobOutcome {
  OutputTarget target;
  int pages = 0;                       // the run's pages
  std::vector<int> pagesOut;           // those that went out (printed, or in the file), in order
  bool stopped = false;                // the user stopped it between pages
  std::optional<QString> error;        // why it ended early, or never started
  QString printer;                     // the printer the pages went to
  std::optional<QString> notRecorded;  // why the print history has no record of it

  bool ok() const { return !error; }
  int out() const { return int(pagesOut.size()); }
};

// Runs the pages to the target; `progress` is told after each page (a false
// answer stops the run). A job whose pages cannot be taken back (printer,
// preview) starts only once the run has checked every page; a file is
// written aside and put in place only when the whole run is in it, and
// only over a regular file or where none is. The run is told how the job
// ended and keeps its record.
JobOutcome RunOutputJob(report::PageRun& run, const OutputTarget& target,
                        const report::PageProgress& progress = {});

}  // namespace nalogar
