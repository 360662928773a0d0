#include "batch/BatchRun.h"

#include <QDir>

#include "batch/BatchPlan.h"
#include "core/FieldChecks.h"
#include "platform/print/PrintOutput.h"
#include "shell/MsgDlg.h"

namespace nalogar {

namespace {

const QString kBreak = QStringLiteral("\r\n");
// More refused payers than this are counted, not listed: the message must
// still fit on the screen.
constexpr int kListedRefusals = 15;

// One sheet of a run shown on its own in a preview.
class OneSheet final : public report::PageRun {
 public:
  OneSheet(report::PageRun& run, int index) : m_run(run), m_index(index) {}
  QString jobName() const override { return m_run.jobName(); }
  int pageCount() const override { return 1; }
  const report::Report* page(int, QString& error) override { return m_run.page(m_index, error); }

 private:
  report::PageRun& m_run;
  int m_index;
};

QString PayerName(const PayerEntry& payer) {
  QString name = payer.naziv.trimmed();
  if (name.isEmpty()) name = QStringLiteral(u"(plačnik brez naziva)");
  if (!payer.kraj.trimmed().isEmpty()) name += QStringLiteral(", ") + payer.kraj.trimmed();
  return name;
}

QString PayerList(const QString& heading, const std::vector<RefusedPayer>& refused) {
  QString text = heading;
  const int listed = std::min(int(refused.size()), kListedRefusals);
  for (int i = 0; i < listed; ++i) {
    const RefusedPayer& r = refused[std::size_t(i)];
    text += kBreak + PayerName(r.payer) + QStringLiteral(" – ") + r.reason;
  }
  if (int(refused.size()) > listed)
    text += kBreak + QStringLiteral(u"… in še %1.").arg(int(refused.size()) - listed);
  return text;
}

// The job's run with the form's print settings and the given preview
// choice, or none with the reason in the result; warnings are shown once,
// before the first sheet.
std::unique_ptr<SheetRun> PrepareJob(BatchJob& job, bool preview, BatchResult& result) {
  result.refused = std::move(job.refused);
  result.warned = std::move(job.warned);
  result.sheets = int(job.sheets.size());
  result.preview = preview;
  if (job.sheets.empty() || !job.form) return nullptr;

  PrintSettings settings = ReadPrintSettings(job.form->settings);
  settings.preview = preview;
  PreparedRun prepared = PrepareSheetRun(*job.form, std::move(job.sheets), settings);
  if (prepared.refusal) {
    result.error = prepared.refusal->message;
    return nullptr;
  }
  for (const QString& warning : prepared.warningTexts())
    ShowDialog(warning, DialogKind::Warning, true);
  return std::move(prepared.run);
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
  const bool triple = options.type == SheetType::Triple;
  BatchJob job;
  job.form = triple ? &Qr3Form() : &Qr1Form();
  std::vector<PaymentOrder> accepted;
  accepted.reserve(std::size_t(marked.size()));
  for (const PayerEntry& payer : marked) {
    PaymentOrder order = BatchOrder(payer, recipient, options);
    // The reason stands beside the payer's name, so it names no part.
    if (std::optional<QString> reason = CheckQrPart(FormPart(order), OrderPart::Whole)) {
      job.refused.push_back({payer, *reason});
      continue;
    }
    if (const QStringList found = FieldWarningLines(CheckOrderFields(order)); !found.isEmpty())
      job.warned.push_back({payer, found.join(QStringLiteral(u"; "))});
    accepted.push_back(std::move(order));
  }
  const SheetPlan plan =
      PlanSheets(int(accepted.size()), job.form->parts(), triple ? options.firstPart : 1);
  job.sheets.reserve(plan.size());
  for (const std::vector<std::optional<int>>& parts : plan) {
    SheetOrders sheet;
    for (const std::optional<int>& index : parts) {
      if (index)
        sheet.parts.emplace_back(FormPart(accepted[std::size_t(*index)]));
      else
        sheet.parts.emplace_back();
    }
    if (!triple) {
      sheet.envelope = options.naslov;
      if (options.rtf) sheet.letter = options.rtfPath;
    }
    job.sheets.push_back(std::move(sheet));
  }
  return job;
}

BatchResult RunBatch(BatchJob job, bool preview, const report::PageProgress& progress) {
  BatchResult result;
  const std::unique_ptr<SheetRun> run = PrepareJob(job, preview, result);
  if (!run) return result;

  report::PrintSink& sink = report::ActivePrintSink();
  if (!preview) {
    const report::OutputResult out = sink.print(*run, progress);
    result.printer = out.printer;
    result.stopped = out.stopped;
    if (out.error)
      result.error = out.error->text;
    else
      result.sheetsOut = out.pagesOut;
    return result;
  }
  for (int index = 0; index < result.sheets; ++index) {
    OneSheet sheet(*run, index);
    const report::OutputResult out = sink.preview(sheet);
    if (out.error) {
      result.error = out.error->text;
      return result;
    }
    result.sheetsOut += out.pagesOut;
  }
  return result;
}

BatchResult RunBatchToPdf(BatchJob job, const QString& path, bool withForm,
                          const report::PageProgress& progress) {
  BatchResult result;
  result.pdf = path;
  const std::unique_ptr<SheetRun> run = PrepareJob(job, false, result);
  if (!run) return result;
  const report::OutputResult out = report::WritePdf(
      *run, path, withForm ? report::RenderMode::Screen : report::RenderMode::Paper, progress);
  result.stopped = out.stopped;
  if (out.error)
    result.error = out.error->text;
  else if (!out.stopped)
    result.sheetsOut = out.pagesOut;
  return result;
}

QString BatchSummary(const BatchResult& result) {
  QStringList parts;
  if (result.error) {
    parts << *result.error;
  } else if (!result.pdf.isEmpty()) {
    if (result.stopped)
      parts << QStringLiteral(
          u"Zapisovanje je bilo ustavljeno, zato datoteka PDF ni bila zapisana.");
    else if (result.sheetsOut > 0)
      parts << QStringLiteral(u"Zapisano v datoteko »%1«, listov: %2.")
                   .arg(QDir::toNativeSeparators(result.pdf))
                   .arg(result.sheetsOut);
  } else if (!result.preview && result.stopped) {
    parts << QStringLiteral(
                 u"Tiskanje je bilo ustavljeno. Na tiskalnik je bilo poslanih %1 od %2 "
                 u"listov.")
                 .arg(result.sheetsOut)
                 .arg(result.sheets);
  } else if (!result.preview && result.sheetsOut > 0) {
    parts << (result.printer.isEmpty()
                  ? QStringLiteral(u"Poslano na tiskalnik, listov: %1.").arg(result.sheetsOut)
                  : QStringLiteral(u"Poslano na tiskalnik »%1«, listov: %2.")
                        .arg(result.printer)
                        .arg(result.sheetsOut));
  }
  if (!result.refused.empty())
    parts << PayerList(QStringLiteral(u"Teh plačnikov ni bilo mogoče natisniti:"), result.refused);
  if (!result.warned.empty())
    parts << PayerList(QStringLiteral(u"Pri teh plačnikih preverjanje podatkov opozarja:"),
                       result.warned);
  return parts.join(kBreak + kBreak);
}

}  // namespace nalogar
