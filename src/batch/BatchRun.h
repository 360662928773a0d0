#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "batch/BatchOptions.h"
#include "core/RegisterEntries.h"
#include "sheets/OutputJob.h"
#include "sheets/SheetRun.h"

// A batch as data, from the marked payers to one output job; nothing here
// opens a window.
namespace nalogar {

// The order printed for one payer: the payer's row (account, name, address,
// purpose code and purpose, the reference under which the payer pays as the
// recipient's reference, amount) to the chosen recipient, "Polog" on,
// "Dvig" and "Nujno" off, no payer reference, and the run's deadline.
PaymentOrder BatchOrder(const PayerEntry& payer, const AccountEntry& recipient,
                        const BatchOptions& options);

// A marked payer whose order the check refuses, and why; or whose order is
// printed but warned about, and what the check found.
struct RefusedPayer {
  PayerEntry payer;
  QString reason;
};

// A run planned and checked before anything is asked or printed: every
// order went through the one check (a refused order takes no part, so it
// costs no other order its sheet), the letter was read, and the sheets wait
// in a run of the form.
struct BatchJob {
  const SheetForm* form = nullptr;
  std::unique_ptr<SheetRun> run;  // none when nothing can be printed
  QList<PayerEntry> printed;      // the payers whose orders the run prints, in order
  // Per sheet of the run, part by part: the index in `printed` of the payer
  // it prints, or none for a blank part.
  std::vector<std::vector<std::optional<int>>> sheetPayers;
  std::vector<RefusedPayer> refused;
  std::vector<RefusedPayer> warned;
  QStringList notes;             // what does not stop the run (a missing letter)
  std::optional<QString> error;  // why the run cannot start (a file that is no letter)

  int sheets() const { return run ? run->pageCount() : 0; }
};

// The job for the marked payers, in their order, with the form's print
// settings. A sheet type must be chosen.
BatchJob PlanBatch(const QList<PayerEntry>& marked, const AccountEntry& recipient,
                   const BatchOptions& options);

// The question before a run: what will be printed and how (ConfirmationText),
// then the payers the check refuses and those it warns about, and what
// does not stop the run. Its lines end in CR LF.
QString BatchQuestion(const BatchJob& job, const BatchOptions& options);

// Where a batch goes: the printer as one job, a preview of each sheet, or
// one PDF file.
OutputTarget BatchTarget(const BatchOptions& options, const QString& pdf = {});

// What became of a run: its job's outcome, told in the batch's terms.
struct BatchResult {
  int sheets = 0;     // planned, less those left out at the read-back
  int sheetsOut = 0;  // sent to the printer or the file, or printed from a preview
  OutputTarget target;
  bool stopped = false;  // "Prekliči" before the last sheet
  QString printer;
  std::optional<QString> error;    // the run ended early: the printer, the file
  QList<PayerEntry> done;          // the payers whose sheets went out, however it ended
  std::optional<PayerEntry> next;  // stopped: the payer the next sheet would have started with
  // Refused at planning, and left out at the read-back, each with why.
  std::vector<RefusedPayer> refused;
  // A sheet was left out because something covers its symbol or the
  // offsets push it off the sheet: the offsets want looking at.
  bool offsetsAtFault = false;
  std::optional<QString> notRecorded;  // why the print history has no record of it
};

// Runs the job to its target; `progress` is told after each sheet (false
// stops before the next one). With a preview each sheet is shown on its
// own, and one closed without printing is skipped. Before anything goes
// out every symbol is read back (`checking` told after each sheet); a sheet
// whose symbol does not read back is left out, each of its payers refused
// with why (naming the payer's own part), and the others go out.
BatchResult RunBatch(BatchJob& job, const OutputTarget& target,
                     const report::PageProgress& progress = {},
                     const report::PageProgress& checking = {});

// The one message after a run: where the sheets went; when it was stopped,
// how many and with which payer to go on; the refused payers again, and
// what to do about them; a record the print history could not take.
// Empty when a run of previews has nothing to tell.
QString BatchSummary(const BatchResult& result);

// The refused payers of a job that prints nothing at all.
QString NothingToPrintText(const BatchJob& job);

}  // namespace nalogar
