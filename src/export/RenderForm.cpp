#include "export/RenderForm.h"

#include <QIODevice>

#include "export/ExportCommand.h"
#include "export/OrdersJson.h"
#include "sheets/SheetRun.h"

namespace nalogar {
namespace {

// What only the OCR forms print: the BIC, the payment date (printed unless
// told otherwise, as the windows start) and "Izjava".
std::optional<OrderFieldError> ReadOcrFields(const QJsonObject& source, int index, FormPart& part) {
  part.tiskajDatum = true;
  if (auto error = ReadJsonString(source, QStringLiteral("bic"), index, part.bic)) return error;
  if (auto error = ReadJsonDate(source, QStringLiteral("datum"), index, part.datum)) return error;
  if (auto error = ReadJsonBool(source, QStringLiteral("tiskajDatum"), index, part.tiskajDatum))
    return error;
  return ReadJsonBool(source, QStringLiteral("izjava"), index, part.izjava);
}

// The orders of the file on sheets of the form, each part from the top.
std::optional<OrderFieldError> ArrangeSheets(const SheetForm& form,
                                             const std::vector<JsonOrder>& orders,
                                             std::vector<SheetOrders>& sheets) {
  const int parts = form.parts();
  for (int index = 0; index < int(orders.size()); ++index) {
    const JsonOrder& json = orders[std::size_t(index)];
    if (index % parts == 0) sheets.emplace_back();
    SheetOrders& sheet = sheets.back();
    if (json.blank) {
      sheet.parts.emplace_back();
      continue;
    }
    FormPart part{json.order};
    if (auto error = ReadOcrFields(json.source, index, part)) return error;
    sheet.parts.emplace_back(std::move(part));
    // What the single QR sheet prints above its form.
    if (auto error =
            ReadJsonBool(json.source, QStringLiteral("tiskajNaslov"), index, sheet.envelope))
      return error;
    if (auto error = ReadJsonString(json.source, QStringLiteral("rtf"), index, sheet.letter))
      return error;
  }
  return std::nullopt;
}

}  // namespace

int RunFormMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  Q_UNUSED(out);
  const QString name = arguments.value(QStringLiteral("--form"));
  const SheetForm* form = FindSheetForm(name);
  if (!form)
    return FailExport(err, QStringLiteral(u"nalogar-export: neznan obrazec \"%1\"").arg(name));

  const OrdersJsonResult read = ReadOrdersFile(arguments.value(QStringLiteral("--orders")));
  if (read.error) return FailExport(err, FormatOrderError(*read.error));
  if (read.orders.empty())
    return FailExport(err, QStringLiteral(u"nalogar-export: seznam nalogov je prazen"));

  std::vector<SheetOrders> sheets;
  if (auto error = ArrangeSheets(*form, read.orders, sheets))
    return FailExport(err, FormatOrderError(*error));

  PreparedRun prepared =
      PrepareSheetRun(*form, std::move(sheets), ReadPrintSettings(form->settings));
  if (prepared.refusal) {
    const SheetRefusal& r = *prepared.refusal;
    const int index = r.sheet * form->parts() + std::max(r.part, 1) - 1;
    return FailExport(err, FormatOrderError({index, {}, r.message}));
  }
  for (const RunWarning& warning : prepared.warnings) {
    const int index = warning.sheet * form->parts();
    err.write(FormatOrderError({index, QStringLiteral("rtf"), warning.text}).toUtf8() + '\n');
  }
  for (const RunWarning& warning : prepared.fieldWarnings) {
    const int index = warning.sheet * form->parts() + warning.part - 1;
    for (const QString& line : warning.text.split(QLatin1Char('\n')))
      err.write(FormatOrderError({index, {}, line}).toUtf8() + '\n');
  }

  const report::RenderMode mode = arguments.has(QStringLiteral("--background"))
                                      ? report::RenderMode::Screen
                                      : report::RenderMode::Paper;
  const report::OutputResult result =
      report::WritePdf(*prepared.run, arguments.value(QStringLiteral("--out")), mode);
  if (result.error) return FailExport(err, QStringLiteral("nalogar-export: ") + result.error->text);
  return kExportOk;
}

}  // namespace nalogar
