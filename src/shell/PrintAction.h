#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "sheets/OutputJob.h"
#include "sheets/SheetRun.h"
#include "shell/MsgDlg.h"

// How the windows show a run's plan and its job's outcome: the one place
// that turns the verdict and the outcome into messages, for every window
// that prints (the entry windows, the print history, the test sheet).
namespace nalogar {

// Why a print did not happen, as the window shows it.
struct PrintProblem {
  QString text;
  DialogKind kind = DialogKind::Error;
};

// The question asked before printing orders the check warns about: each
// warned part with its sheet and part where there are several, at most ten
// of them.
QString FieldWarningsQuestion(const SheetForm& form, const std::vector<PartWarnings>& warnings,
                              int sheets);

// A planned run's verdict as a window shows it: its refusal, as the
// problem the window shows (nothing when there is none); then, for a run
// that may go on, the question about what the check doubts (false on "Ne")
// and what is only told (a missing letter).
std::optional<PrintProblem> RefusalOf(const SheetForm& form, const PreparedRun& prepared);
bool ConfirmPlan(const SheetForm& form, const PreparedRun& prepared);

// What the window shows of a job's outcome: the problem, when it failed;
// otherwise, after a direct print, where it went and, after a file, where
// it was written (`told` false: nothing of that); and a record the print
// history could not take. Returns the problem, if any, for the caller to
// show (the window keeps its fields then).
std::optional<PrintProblem> PresentOutcome(const JobOutcome& outcome, bool told = true);

// The print button of every entry window, and "Natisni znova" of the print
// history: reads the form's print settings, plans the run (the one check of
// every order, the letters), shows its verdict and hands the sheets to one
// output job: the preview (with the blank form behind) or the default
// printer as one job, through the active print sink. Returns what the
// window must show when nothing was printed; the window keeps its fields. A
// second call while one runs (a double click) does nothing. `printed`, when
// given, tells whether sheets went to a printer (from the preview too; a
// preview closed without printing prints nothing).
std::optional<PrintProblem> PrintSheets(const SheetForm& form, std::vector<SheetOrders> sheets,
                                        bool* printed = nullptr);

// The last step of a print: the run to the preview or the default printer.
std::optional<PrintProblem> OutputPages(report::PageRun& run, bool preview,
                                        bool* printed = nullptr);

}  // namespace nalogar
