#include "sheets/SheetsJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "platform/report/ReportOutput.h"

namespace nalogar {

namespace {

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QJsonObject PartyJson(const OrderParty& party) {
  return {{QStringLiteral("iban"), party.iban},     {QStringLiteral("ref1"), party.ref1},
          {QStringLiteral("ref2"), party.ref2},     {QStringLiteral("naziv"), party.naziv},
          {QStringLiteral("naslov"), party.naslov}, {QStringLiteral("kraj"), party.kraj}};
}

QJsonObject PartJson(const FormPart& part, const SheetOrders& sheet) {
  const PaymentOrder& order = part.order;
  return {
      {QStringLiteral("placnik"), PartyJson(order.placnik)},
      {QStringLiteral("prejemnik"), PartyJson(order.prejemnik)},
      // An amount that prints has whole cents: the text reads back exactly.
      {QStringLiteral("znesek"), order.znesek.toCentsText()},
      {QStringLiteral("kodanamena"), order.kodanamena},
      {QStringLiteral("namen"), order.namen},
      {QStringLiteral("rok"), DateText(order.rok)},
      {QStringLiteral("tiskajRok"), order.tiskajRok},
      {QStringLiteral("polog"), order.polog},
      {QStringLiteral("dvig"), order.dvig},
      {QStringLiteral("nujno"), order.nujno},
      {QStringLiteral("bic"), part.bic},
      {QStringLiteral("datum"), DateText(part.datum)},
      {QStringLiteral("tiskajDatum"), part.tiskajDatum},
      {QStringLiteral("izjava"), part.izjava},
      // What the sheet prints above its form goes with each of its orders.
      {QStringLiteral("tiskajNaslov"), sheet.envelope},
      {QStringLiteral("rtf"), sheet.letter},
  };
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
