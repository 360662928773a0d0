#include "batch/BatchRun.h"

#include <QDir>

#include "batch/BatchPlan.h"
#include "batch/BatchTexts.h"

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
  for (const std::vector<std::optional<int>>& parts : plan) {
    SheetOrders sheet;
    for (const std::optional<int>& index : parts) {
      if (index && int(job.firstPayer.size()) == int(sheets.size()))
        job.firstPayer.push_back(*index);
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

// Leaves the sheets whose symbols do not read back out of the job: their
// payers join the refused ones, each with the reason, and are no longer
// among the printed.
void LeaveOut(BatchJob& job, const std::vector<UnreadSymbol>& unread) {
  if (unread.empty()) return;
  QList<PayerEntry> printed;
  std::vector<int> firstPayer;
  std::size_t next = 0;  // in `unread`, which is in the order of the sheets
  for (int sheet = 0; sheet < int(job.firstPayer.size()); ++sheet) {
    const int first = job.firstPayer[std::size_t(sheet)];
    const int end = sheet + 1 < int(job.firstPayer.size()) ? job.firstPayer[std::size_t(sheet) + 1]
                                                           : int(job.printed.size());
    if (next < unread.size() && unread[next].sheet == sheet) {
      const UnreadSymbol& u = unread[next];
      while (next < unread.size() && unread[next].sheet == sheet) ++next;
      const QString reason = SymbolFaultReason(u.fault, PartOf(*job.form, u.part)) +
                             QStringLiteral(u" (list ni bil natisnjen)");
      for (int payer = first; payer < end; ++payer)
        job.refused.push_back({job.printed[payer], reason});
      continue;
    }
    firstPayer.push_back(int(printed.size()));
    printed << job.printed.mid(first, end - first);
  }
  job.printed = printed;
  job.firstPayer = firstPayer;
  job.run->leaveOut(unread);
  job.run->setRefused(RefusedLines(job.refused));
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
  if (job.run && !read.error && !read.stopped) LeaveOut(job, read.unread);
  result.refused = job.refused;
  if (!job.run || read.error || read.stopped) return result;
  result.sheets = job.sheets();
  if (result.sheets == 0) return result;
  const report::OutputResult out = RunOutputJob(*job.run, target, progress);
  result.printer = out.printer;
  result.stopped = out.stopped;
  if (out.error) {
    result.error = out.error->text;
    return result;
  }
  // A stopped file is not written at all.
  const bool file = target.kind == TargetKind::Pdf || target.kind == TargetKind::Png;
  result.sheetsOut = file && out.stopped ? 0 : out.pagesOut;
  if (out.stopped && !file && result.sheetsOut < result.sheets) {
    const int next = job.firstPayer[std::size_t(result.sheetsOut)];
    result.done = job.printed.mid(0, next);
    result.next = job.printed[next];
  }
  return result;
}

QString BatchSummary(const BatchResult& result) {
  QStringList parts;
  const bool file = result.target.kind == TargetKind::Pdf || result.target.kind == TargetKind::Png;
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
  if (!result.refused.empty()) parts << RefusedList(result.refused);
  return parts.join(kBreak + kBreak);
}

QString NothingToPrintText(const BatchJob& job) {
  return QStringLiteral(u"Nobenega od izbranih plačnikov ni mogoče natisniti.") + kBreak + kBreak +
         RefusedList(job.refused);
}

}  // namespace nalogar
