#include "export/CheckMode.h"

#include <QIODevice>

#include "export/ExportCommand.h"
#include "sheets/FormOrders.h"

namespace nalogar {

int RunCheckMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  const QString name = arguments.values.value(QStringLiteral("--form"), QStringLiteral("qr1"));
  const SheetForm* form = FindSheetForm(name);
  if (!form)
    return FailExport(err, QStringLiteral(u"nalogar-export: neznan obrazec \"%1\"").arg(name));
  const OrdersJsonResult read = ReadOrdersFile(arguments.value(QStringLiteral("--orders")));
  if (read.error) return FailExport(err, FormatOrderError(*read.error));
  std::vector<SheetOrders> sheets;
  if (auto error = ArrangeSheets(*form, read.orders, sheets))
    return FailExport(err, FormatOrderError(*error));

  QByteArray report;
  bool refused = false;
  for (int s = 0; s < int(sheets.size()); ++s) {
    for (int p = 1; p <= int(sheets[std::size_t(s)].parts.size()); ++p) {
      const std::optional<FormPart>& part = sheets[std::size_t(s)].parts[std::size_t(p - 1)];
      if (!part) continue;  // a part left blank has nothing to check
      for (const FieldFinding& finding : CheckOrder(*form, *part, p).findings) {
        refused = refused || finding.refuses;
        const QString line =
            QStringLiteral(u"nalog z indeksom %1: polje \"%2\": %3%4\n")
                .arg(OrderIndex(*form, s, p))
                .arg(FieldKey(finding.field),
                     finding.refuses ? QStringLiteral(u"ni mogoče natisniti: ") : QString(),
                     finding.message);
        report += line.toUtf8();
      }
    }
  }
  if (const int written = WriteExportOutput(out, err, report); written != kExportOk) return written;
  if (refused) return kExportFailed;
  return report.isEmpty() ? kExportOk : kExportWarned;
}

}  // namespace nalogar
