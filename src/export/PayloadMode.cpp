#include "export/PayloadMode.h"

#include <QIODevice>

#include "core/UpnQrPayload.h"
#include "export/ExportCommand.h"
#include "sheets/OrdersJson.h"
#include "sheets/SheetForms.h"

namespace nalogar {

int RunPayloadMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  const OrdersJsonResult read = ReadOrdersFile(arguments.value(QStringLiteral("--orders")));
  if (read.error) return FailExport(err, FormatOrderError(*read.error));

  // Everything is built first, so a refused order leaves standard output empty.
  QByteArray payloads;
  for (int index = 0; index < int(read.orders.size()); ++index) {
    const JsonOrder& entry = read.orders[std::size_t(index)];
    if (entry.blank)
      return FailExport(
          err, FormatOrderError({index, {}, QStringLiteral(u"nalog mora biti JSON objekt")}));
    // The single QR form's check: what it refuses, no symbol carries.
    const CheckedOrder checked = CheckOrder(Qr1Form(), FormPart(entry.order));
    if (const FieldFinding* refusal = checked.refusal())
      return FailExport(err, FormatOrderError({index, FieldKey(refusal->field), refusal->message}));
    payloads += EncodeUpnQrPayload(BuildUpnQrPayload(checked.part.order));
  }
  return WriteExportOutput(out, err, payloads);
}

}  // namespace nalogar
