#include "export/PayloadMode.h"

#include <QIODevice>
#include <QTemporaryFile>

#include "core/UpnQrPayload.h"
#include "export/ExportCommand.h"
#include "export/OrdersInput.h"
#include "sheets/FormOrders.h"
#include "sheets/SheetForms.h"

namespace nalogar {

namespace {

// Output kept aside until every order passed, so a refused order leaves
// standard output empty: in memory while it is small, in a temporary file
// beyond that, so memory stays flat however many orders there are.
class Aside {
 public:
  bool write(const QByteArray& bytes) {
    m_kept += bytes;
    return m_kept.size() < kInMemory || spill();
  }
  // Everything kept, in order, to `out`; false when it cannot be written.
  bool copyTo(QIODevice& out) {
    if (m_file.isOpen()) {
      if (!spill() || !m_file.seek(0)) return false;
      while (!m_file.atEnd()) {
        const QByteArray chunk = m_file.read(kInMemory);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) return false;
      }
      return true;
    }
    return out.write(m_kept) == m_kept.size();
  }
  QString fileProblem() const { return m_file.errorString(); }

 private:
  static constexpr qsizetype kInMemory = 1024 * 1024;
  bool spill() {
    if (!m_file.isOpen() && !m_file.open()) return false;
    if (m_file.write(m_kept) != m_kept.size()) return false;
    m_kept.clear();
    return true;
  }
  QByteArray m_kept;
  QTemporaryFile m_file;
};

}  // namespace

int RunPayloadMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  const std::unique_ptr<OrdersFile> file = OpenExportOrders(arguments);
  Aside payloads;
  bool asideFailed = false;
  QByteArray warned;  // said only of a run that goes through
  const std::optional<OrderFieldError> error =
      ForEachOrder(*file, [&](int index, const JsonOrder& entry) -> std::optional<OrderFieldError> {
        if (entry.blank)
          return OrderFieldError{index, {}, QStringLiteral(u"nalog mora biti JSON objekt")};
        // The single QR form's check: what it refuses, no symbol carries.
        const CheckedOrder checked = CheckOrder(Form(u"qr1"_qs), FormPart(entry.part.order));
        if (const FieldFinding* refusal = checked.refusal())
          return OrderFieldError{index, FieldKey(refusal->field), refusal->message};
        // What the check doubts goes to standard error, as --form says it.
        for (const FieldFinding& warning : checked.warnings())
          warned +=
              FormatOrderError({index, FieldKey(warning.field), warning.message}).toUtf8() + '\n';
        asideFailed = asideFailed ||
                      !payloads.write(EncodeUpnQrPayload(BuildUpnQrPayload(checked.part.order)));
        return std::nullopt;
      });
  if (error) return FailExport(err, FormatOrderError(*error));
  if (asideFailed)
    return FailExport(err,
                      QStringLiteral(u"nalogar-export: začasne datoteke ni mogoče zapisati (%1)")
                          .arg(payloads.fileProblem()));
  if (!payloads.copyTo(out) || !FlushExportOutput(out)) return FailExport(err, OutputFailure(out));
  err.write(KeyWarningLines(*file, nullptr) + warned);
  return kExportOk;
}

}  // namespace nalogar
