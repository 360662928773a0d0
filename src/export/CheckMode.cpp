#include "export/CheckMode.h"

#include <QIODevice>

#include "core/FieldChecks.h"
#include "export/ExportCommand.h"
#include "export/OrdersJson.h"

namespace nalogar {

int RunCheckMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  const OrdersJsonResult read = ReadOrdersFile(arguments.value(QStringLiteral("--orders")));
  if (read.error) return FailExport(err, FormatOrderError(*read.error));

  QByteArray report;
  for (int index = 0; index < int(read.orders.size()); ++index) {
    const JsonOrder& entry = read.orders[std::size_t(index)];
    if (entry.blank) continue;  // a part left blank has nothing to check
    for (const FieldWarning& warning : CheckOrderFields(entry.order)) {
      const QString line = QStringLiteral(u"nalog z indeksom %1: polje \"%2\": %3\n")
                               .arg(index)
                               .arg(FieldKey(warning.field), warning.message);
      report += line.toUtf8();
    }
  }
  if (const int written = WriteExportOutput(out, err, report); written != kExportOk) return written;
  return report.isEmpty() ? kExportOk : kExportWarned;
}

}  // namespace nalogar
