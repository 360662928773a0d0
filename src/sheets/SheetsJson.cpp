#include "sheets/SheetsJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <type_traits>
#include <variant>

#include "platform/report/ReportOutput.h"
#include "sheets/OrderFileFields.h"

namespace nalogar {

namespace {

// An order as an entry of the file: every field the file knows, in its place,
// and what its sheet prints above its form.
QJsonObject PartJson(const FormPart& part, const SheetOrders& sheet) {
  OrderFileEntry entry{part, sheet.envelope, sheet.letter};
  QJsonObject object;
  for (const OrderFileField& field : OrderFileFields()) {
    const QJsonValue value = std::visit(
        [&](auto place) -> QJsonValue {
          const auto& held = place(entry);
          using T = std::decay_t<decltype(held)>;
          if constexpr (std::is_same_v<T, QDate>)
            return held.toString(QStringLiteral("yyyy-MM-dd"));
          else if constexpr (std::is_same_v<T, Money>)
            return held.toCentsText();  // an amount that prints has whole cents
          else
            return held;
        },
        field.at);
    const QString parent = field.object();
    if (parent.isEmpty()) {
      object.insert(field.name(), value);
      continue;
    }
    QJsonObject holder = object.value(parent).toObject();
    holder.insert(field.member(), value);
    object.insert(parent, holder);
  }
  return object;
}

}  // namespace

QJsonArray SheetsToJson(const SheetForm& form, const std::vector<SheetOrders>& sheets) {
  QJsonArray entries;
  for (const SheetOrders& sheet : sheets) {
    for (int part = 0; part < form.parts(); ++part) {
      const bool filled = part < int(sheet.parts.size()) && sheet.parts[std::size_t(part)];
      entries.append(filled ? QJsonValue(PartJson(*sheet.parts[std::size_t(part)], sheet))
                            : QJsonValue(QJsonValue::Null));
    }
  }
  return entries;
}

std::optional<QString> WriteSheetsJson(const QString& path, const SheetForm& form,
                                       const std::vector<SheetOrders>& sheets) {
  if (std::optional<QString> problem = report::OutputFileProblem(path)) return problem;
  QSaveFile file(path);
  const QByteArray json = QJsonDocument(SheetsToJson(form, sheets)).toJson();
  if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
    return report::CannotWriteText(path);
  return std::nullopt;
}

}  // namespace nalogar
