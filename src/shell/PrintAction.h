#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "sheets/OutputJob.h"
#include "sheets/SheetRun.h"
#include "shell/MsgDlg.h"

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

// The print button of every entry window: reads the form's print settings,
// checks every order with the one check, asks about what it warns of, and
// hands the sheets to one output job: the preview (with the blank form
// behind) or the default printer as one job, through the active print sink.
// After a direct print a short note names the printer. Returns what the
// window must show when nothing was printed; the window keeps its fields. A
// second call while one runs (a double click) does nothing. `printed`, when
// given, tells whether sheets went to a printer (from the preview too; a
// preview closed without printing prints nothing).
std::optional<PrintProblem> PrintSheets(const SheetForm& form, std::vector<SheetOrders> sheets,
                                        bool* printed = nullptr);

// The last step of a print: the run to the preview or the default printer,
// naming the printer in a short note. Returns what the caller must show when
// it failed; `printed` as for PrintSheets.
std::optional<PrintProblem> OutputPages(report::PageRun& run, bool preview,
                                        bool* printed = nullptr);

}  // namespace nalogar
