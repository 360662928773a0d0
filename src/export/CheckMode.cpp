#include "export/CheckMode.h"

#include <QIODevice>

#include "export/ExportCommand.h"
#include "export/OrdersInput.h"
#include "sheets/FormOrders.h"

namespace nalogar {

namespace {

// What the check finds in sheet `s`: a line per order and field.
void ReportSheet(const SheetForm& form, int s, const SheetOrders& sheet, QByteArray& report,
                 bool& refused) {
  for (int p = 1; p <= int(sheet.parts.size()); ++p) {
    const std::optional<FormPart>& part = sheet.parts[std::size_t(p - 1)];
    if (!part) continue;  // a part left blank has nothing to check
    for (const FieldFinding& finding : CheckOrder(form, *part, p).findings) {
      refused = refused || finding.refuses;
      const QString line =
          QStringLiteral(u"nalog z indeksom %1: polje \"%2\": %3%4\n")
              .arg(OrderIndex(form, s, p))
              .arg(FieldKey(finding.field),
                   finding.refuses ? QStringLiteral(u"ni mogoče natisniti: ") : QString(),
                   finding.message);
      report += line.toUtf8();
    }
  }
}

}  // namespace

int RunCheckMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  const QString name = arguments.values.value(QStringLiteral("--form"), QStringLiteral("qr1"));
  const SheetForm* form = FindSheetForm(name);
  if (!form)
    return FailExport(err, QStringLiteral(u"nalogar-export: neznan obrazec \"%1\"").arg(name));
  const std::unique_ptr<OrdersFile> file = OpenExportOrders(arguments);
  QByteArray report;
  bool refused = false;
  SheetOrders sheet;
  int entries = 0;
  const std::optional<OrderFieldError> error = ForEachOrder(
      *file,
      [&](int index, const JsonOrder& entry) -> std::optional<OrderFieldError> {
        if (auto error = ArrangeOrder(*form, index, entry, sheet)) return error;
        if (EndsSheet(*form, index))
          ReportSheet(*form, index / form->parts(), sheet, report, refused);
        return std::nullopt;
      },
      &entries);
  if (error) return FailExport(err, FormatOrderError(*error));
  if (!EndsSheet(*form, entries - 1))
    ReportSheet(*form, entries / form->parts(), sheet, report, refused);

  if (const int written = WriteExportOutput(out, err, report); written != kExportOk) return written;
  if (refused) return kExportFailed;
  return report.isEmpty() ? kExportOk : kExportWarned;
}

}  // namespace nalogar
