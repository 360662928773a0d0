#include "sheets/FormOrders.h"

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

}  // namespace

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

}  // namespace nalogar
