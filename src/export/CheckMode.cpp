#include "export/CheckMode.h"

#include <QIODevice>

#include "export/ExportCommand.h"
#include "export/FilePlan.h"
#include "export/OrdersInput.h"
#include "sheets/FormOrders.h"

namespace nalogar {

namespace {

// A finding as --check writes it on standard output.
QString ReportLine(const SheetForm& form, const OrderFinding& finding) {
  QString line =
      QStringLiteral(u"nalog z indeksom %1: ").arg(OrderIndex(form, finding.sheet, finding.part));
  if (!finding.key.isEmpty()) line += QStringLiteral(u"polje \"%1\": ").arg(finding.key);
  if (finding.refuses) line += QStringLiteral(u"ni mogoče natisniti: ");
  return line + finding.message + QLatin1Char('\n');
}

}  // namespace

int RunCheckMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  const QString name = arguments.values.value(QStringLiteral("--form"), QStringLiteral("qr1"));
  const SheetForm* form = FindSheetForm(name);
  if (!form)
    return FailExport(err, QStringLiteral(u"nalogar-export: neznan obrazec \"%1\"").arg(name));
  // The plan --form makes of the file, with the same print settings; only
  // it goes on past what refuses a sheet, and draws nothing.
  FilePlan plan = PlanOrdersFile(*form, OpenExportOrders(arguments), RunCheck::Scope::EveryFinding,
                                 ReadPrintSettings(form->settings));
  if (plan.problem) return FailExport(err, FormatOrderError(*plan.problem));
  std::vector<OrderFinding> findings = plan.prepared.findings;
  // Every symbol read back where the sheets without offsets' help put it,
  // as --form draws them for pre-printed paper.
  if (plan.prepared.run) {
    const RunReadBack read = plan.prepared.run->verify(report::RenderMode::Paper);
    if (read.error) return FailExport(err, QStringLiteral("nalogar-export: ") + *read.error);
    for (const UnreadSymbol& unread : read.unread)
      findings.push_back({unread.sheet,
                          unread.part,
                          {},
                          SymbolFaultSentence(unread.fault, OrderPart::Whole),
                          true});
    std::stable_sort(
        findings.begin(), findings.end(), [form](const OrderFinding& a, const OrderFinding& b) {
          return OrderIndex(*form, a.sheet, a.part) < OrderIndex(*form, b.sheet, b.part);
        });
  }
  QByteArray report;
  bool refused = false;
  for (const OrderFinding& finding : findings) {
    report += ReportLine(*form, finding).toUtf8();
    refused = refused || finding.refuses;
  }
  if (const int written = WriteExportOutput(out, err, report); written != kExportOk) return written;
  // Names of the file the orders do not know, as every mode says them.
  err.write(plan.keyWarnings);
  if (refused) return kExportFailed;
  return report.isEmpty() && plan.keyWarnings.isEmpty() ? kExportOk : kExportWarned;
}

}  // namespace nalogar
