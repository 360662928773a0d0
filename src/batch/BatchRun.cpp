#include "batch/BatchRun.h"

#include <QDir>

#include "batch/BatchPlan.h"
#include "batch/BatchTexts.h"
#include "sheets/JobHistory.h"

namespace nalogar {

namespace {

const QString kBreak = QStringLiteral("\r\n");
// More payers than this are counted, not listed: the message must still fit
// on the screen.
constexpr int kListedPayers = 15;

QString PayerName(const PayerEntry& payer) {
  QString name = payer.naziv.trimmed();
  if (name.isEmpty()) name = QStringLiteral(u"(plačnik brez naziva)");
  if (!payer.kraj.trimmed().isEmpty()) name += QStringLiteral(", ") + payer.kraj.trimmed();
  return name;
}

// "name, place – reason": a payer in a list, and a line of the print history.
QString PayerLine(const RefusedPayer& payer) {
  return PayerName(payer.payer) + QStringLiteral(u" – ") + payer.reason;
}

QStringList RefusedLines(const std::vector<RefusedPayer>& refused) {
  QStringList lines;
  for (const RefusedPayer& payer : refused) lines << PayerLine(payer);
  return lines;
}

QString PayerList(const QString& heading, const std::vector<RefusedPayer>& payers) {
  QString text = heading;
  const int listed = std::min(int(payers.size()), kListedPayers);
  for (int i = 0; i < listed; ++i) {
    text += kBreak + PayerLine(payers[std::size_t(i)]);
  }
  if (int(payers.size()) > listed)
    text += kBreak + QStringLiteral(u"… in še %1.").arg(int(payers.size()) - listed);
  return text;
}

QString RefusedList(const std::vector<RefusedPayer>& refused) {
  return PayerList(QStringLiteral(u"Teh plačnikov ni mogoče natisniti:"), refused);
}

}  // namespace

PaymentOrder BatchOrder(const PayerEntry& payer, const AccountEntry& recipient,
                        const BatchOptions& options) {
  // A new order's marks: "Polog" on, "Dvig" and "Nujno" off, no payer reference.
  PaymentOrder order;
  ApplyPayer(payer, order);
  ApplyAccount(recipient, order);
  order.tiskajRok = options.tiskajRok;
  order.rok = options.rok;
  return order;
}

BatchJob PlanBatch(const QList<PayerEntry>& marked, const AccountEntry& recipient,
                   const BatchOptions& options) {
  BatchJob job;
  job.form = options.form;
  std::vector<FormPart> accepted;
  accepted.reserve(std::size_t(marked.size()));
  for (const PayerEntry& payer : marked) {
    CheckedOrder checked = CheckOrder(*job.form, FormPart(BatchOrder(payer, recipient, options)));
    // The reason stands beside the payer's name, so it names no part.
    if (const FieldFinding* refusal = checked.refusal()) {
      job.refused.push_back({payer, FieldFindingLines({*refusal}).join(QString())});
      continue;
    }
    if (const QStringList found = FieldFindingLines(checked.warnings()); !found.isEmpty())
      job.warned.push_back({payer, found.join(QStringLiteral(u"; "))});
    accepted.push_back(std::move(checked.part));
    job.printed << payer;
  }
  const SheetPlan plan = PlanSheets(int(accepted.size()), job.form->parts(), options.firstPart);
  std::vector<SheetOrders> sheets;
  sheets.reserve(plan.size());
  job.sheetPayers = plan;
  for (const std::vector<std::optional<int>>& parts : plan) {
    SheetOrders sheet;
    for (const std::optional<int>& index : parts) {
      if (index)
        sheet.parts.emplace_back(std::move(accepted[std::size_t(*index)]));
      else
        sheet.parts.emplace_back();
    }
    sheet.envelope = options.naslov && job.form->printsEnvelope();
    if (options.rtf && job.form->printsLetter()) sheet.letter = options.rtfPath;
    sheets.push_back(std::move(sheet));
  }
  if (sheets.empty()) return job;
  PreparedRun prepared =
      PrepareSheetRun(*job.form, std::move(sheets), ReadPrintSettings(job.form->settings));
  if (prepared.refusal) {
    job.error = prepared.refusal->message;
    return job;
  }
  job.notes = prepared.warningTexts();
  job.run = std::move(prepared.run);
  job.run->setRefused(RefusedLines(job.refused));
  return job;
}

QString BatchQuestion(const BatchJob& job, const BatchOptions& options) {
  QString text = ConfirmationText(int(job.printed.size()), options);
  QStringList told;
  if (!job.refused.empty()) told << RefusedList(job.refused);
  if (!job.warned.empty())
    told << PayerList(QStringLiteral(u"Pri teh plačnikih preverjanje podatkov opozarja:"),
                      job.warned);
  told << job.notes;
  if (told.isEmpty()) return text;
  // Before the closing question, so it is asked last.
  const QString question = QStringLiteral(u"Želite nadaljevati?");
  text.chop(question.size());
  return text + told.join(kBreak + kBreak) + kBreak + kBreak + question;
}

OutputTarget BatchTarget(const BatchOptions& options, const QString& pdf) {
  if (options.pdf) return OutputTarget::Pdf(pdf, options.pdfForm);
  if (!options.preview) return OutputTarget::Printer();
  OutputTarget preview = OutputTarget::Preview();
  preview.eachSheetApart = true;
  return preview;
}

namespace {

// Why a payer of a sheet whose symbols do not read back was left out: their
// own symbol's fault, or that of another part of their sheet.
QString LeftOutReason(const SheetForm& form, int part, const std::vector<UnreadSymbol>& unread) {
  for (const UnreadSymbol& u : unread)
    if (u.part == part)
      return SymbolFaultReason(u.fault, PartOf(form, part)) +
             QStringLiteral(u" (list ni bil natisnjen)");
  const UnreadSymbol& other = unread.front();
  return NeighbourFaultReason(other.fault, PartOf(form, part), PartOf(form, other.part));
}

// Leaves the sheets whose symbols do not read back out of the job: their
// payers join the refused ones, each with why, and the run goes on without
// them.
void LeaveOut(BatchJob& job, const std::vector<UnreadSymbol>& unread, BatchResult& result) {
  if (unread.empty()) return;
  std::vector<std::vector<std::optional<int>>> kept;
  for (int sheet = 0; sheet < int(job.sheetPayers.size()); ++sheet) {
    std::vector<UnreadSymbol> faults;
    for (const UnreadSymbol& u : unread)
      if (u.sheet == sheet) faults.push_back(u);
    if (faults.empty()) {
      kept.push_back(job.sheetPayers[std::size_t(sheet)]);
      continue;
    }
    for (const UnreadSymbol& u : faults)
      result.offsetsAtFault = result.offsetsAtFault || u.fault == SymbolFault::Covered;
    const std::vector<std::optional<int>>& parts = job.sheetPayers[std::size_t(sheet)];
    for (int part = 1; part <= int(parts.size()); ++part)
      if (const std::optional<int>& payer = parts[std::size_t(part - 1)])
        job.refused.push_back({job.printed[*payer], LeftOutReason(*job.form, part, faults)});
  }
  job.sheetPayers = std::move(kept);
  job.run->leaveOut(unread);
  job.run->setRefused(RefusedLines(job.refused));
}

// The payers of the run's sheets `sheets`, sheet by sheet, part by part.
QList<PayerEntry> PayersOf(const BatchJob& job, const std::vector<int>& sheets) {
  QList<PayerEntry> payers;
  for (int sheet : sheets)
    for (const std::optional<int>& payer : job.sheetPayers[std::size_t(sheet)])
      if (payer) payers << job.printed[*payer];
  return payers;
}

}  // namespace

BatchResult RunBatch(BatchJob& job, const OutputTarget& target,
                     const report::PageProgress& progress, const report::PageProgress& checking) {
  BatchResult result;
  result.target = target;
  result.sheets = job.sheets();
  if (job.error) result.error = job.error;
  const RunReadBack read = job.run ? job.run->readBack(target.mode(), checking) : RunReadBack();
  if (read.error) result.error = read.error;
  result.stopped = read.stopped;
  if (job.run && !read.error && !read.stopped) LeaveOut(job, read.unread, result);
  result.refused = job.refused;
  if (!job.run || read.error || read.stopped) return result;
  result.sheets = job.sheets();
  if (result.sheets == 0) return result;
  const JobOutcome outcome = RunOutputJob(*job.run, target, progress);
  result.printer = outcome.printer;
  result.stopped = outcome.stopped;
  result.error = outcome.error;
  result.notRecorded = outcome.notRecorded;
  result.sheetsOut = outcome.out();
  // What went out is done, however the run ended.
  result.done = PayersOf(job, outcome.pagesOut);
  if (outcome.stopped && !target.isFile() && result.sheetsOut < result.sheets) {
    const QList<PayerEntry> next = PayersOf(job, {result.sheetsOut});
    if (!next.isEmpty()) result.next = next.front();
  }
  return result;
}

QString BatchSummary(const BatchResult& result) {
  QStringList parts;
  const bool file = result.target.isFile();
  const bool preview = result.target.kind == TargetKind::Preview;
  if (result.error) {
    parts << *result.error;
  } else if (file) {
    if (result.stopped)
      parts << QStringLiteral(
          u"Zapisovanje je bilo ustavljeno, zato datoteka PDF ni bila zapisana.");
    else if (result.sheetsOut > 0)
      parts << QStringLiteral(u"Zapisano v datoteko »%1«, listov: %2.")
                   .arg(QDir::toNativeSeparators(result.target.path))
                   .arg(result.sheetsOut);
  } else if (!preview && result.stopped) {
    parts << QStringLiteral(
                 u"Tiskanje je bilo ustavljeno. Na tiskalnik je bilo poslanih %1 od %2 "
                 u"listov.")
                 .arg(result.sheetsOut)
                 .arg(result.sheets);
  } else if (!preview && result.sheetsOut > 0) {
    parts << (result.printer.isEmpty()
                  ? QStringLiteral(u"Poslano na tiskalnik, listov: %1.").arg(result.sheetsOut)
                  : QStringLiteral(u"Poslano na tiskalnik »%1«, listov: %2.")
                        .arg(result.printer)
                        .arg(result.sheetsOut));
  }
  if (result.next)
    parts << QStringLiteral(
                 u"Naslednji list bi se začel s plačnikom »%1«. Natisnjeni plačniki niso več "
                 u"izbrani: ko boste pripravljeni, nadaljujte s tiskanjem izbranih.")
                 .arg(PayerName(*result.next));
  if (!result.refused.empty()) {
    parts << RefusedList(result.refused);
    if (result.offsetsAtFault) parts << QStringLiteral(u"Preverite zamike v nastavitvah tiskanja.");
  }
  if (!result.next && !result.done.isEmpty() && !result.refused.empty())
    parts << QStringLiteral(
        u"Natisnjeni plačniki niso več izbrani: izbrani so ostali tisti, ki niso bili "
        u"natisnjeni.");
  if (result.notRecorded) parts << NotRecordedText(*result.notRecorded);
  return parts.join(kBreak + kBreak);
}

QString NothingToPrintText(const BatchJob& job) {
  return QStringLiteral(u"Nobenega od izbranih plačnikov ni mogoče natisniti.") + kBreak + kBreak +
         RefusedList(job.refused);
}

}  // namespace nalogar
