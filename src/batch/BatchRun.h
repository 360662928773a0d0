#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "batch/BatchOptions.h"
#include "platform/report/ReportOutput.h"
#include "registers/Pickers.h"
#include "sheets/SheetRun.h"

namespace nalogar {

// The order printed for one payer: the payer's row (account, name, address,
// purpose code and purpose, the reference under which the payer pays as the
// recipient's reference, amount) to the chosen recipient, "Polog" on,
// "Dvig" and "Nujno" off, no payer reference, and the run's deadline.
PaymentOrder BatchOrder(const PayerEntry& payer, const AccountEntry& recipient,
                        const BatchOptions& options);

// A marked payer whose order would be refused, and why; or whose order is
// printed but warned about by the field checks (a wrong check digit), and
// what they found.
struct RefusedPayer {
  PayerEntry payer;
  QString reason;
};

// The sheets of a run, planned after every order was checked: a refused
// order takes no part, so it costs no other order its sheet.
struct BatchJob {
  const SheetForm* form = nullptr;
  std::vector<SheetOrders> sheets;
  std::vector<RefusedPayer> refused;
  std::vector<RefusedPayer> warned;
};

// The job for the marked payers, in their order. A sheet type must be chosen.
BatchJob PlanBatch(const QList<PayerEntry>& marked, const AccountEntry& recipient,
                   const BatchOptions& options);

// What became of a run.
struct BatchResult {
  int sheets = 0;        // planned
  int sheetsOut = 0;     // sent to the printer, or printed from a preview
  bool preview = false;  // each sheet was shown in a preview
  bool stopped = false;  // "Prekliči" before the last sheet
  QString printer;
  QString pdf;                   // the file the run went into, instead of the printer
  std::optional<QString> error;  // the run ended early: a letter, the printer
  std::vector<RefusedPayer> refused;
  std::vector<RefusedPayer> warned;
};

// Runs a job with the form's print settings but the window's own preview
// choice, which is never stored. Without preview the sheets go to the
// printer as one job, `progress` told after each sheet (false stops before
// the next one); with preview each sheet is shown on its own, and one
// closed without printing is skipped. Warnings (a missing letter) are
// shown once, before the first sheet.
BatchResult RunBatch(BatchJob job, bool preview, const report::PageProgress& progress = {});

// Runs a job into one PDF file instead of the printer: the same pages in the
// same order, with the blank form behind or without it. The file is written
// aside and put in place only when complete: a stopped or failed run leaves
// no file (and an existing one as it was).
BatchResult RunBatchToPdf(BatchJob job, const QString& path, bool withForm,
                          const report::PageProgress& progress = {});

// The one message after a run: where the sheets went, how many when it was
// stopped, the refused payers with their reasons, and the payers the field
// checks warned about. Empty when a run of previews has nothing to tell.
QString BatchSummary(const BatchResult& result);

}  // namespace nalogar
