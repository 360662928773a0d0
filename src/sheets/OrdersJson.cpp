#include "sheets/OrdersJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include "platform/FileErrors.h"

namespace nalogar {
namespace {

using FieldCheck = std::optional<OrderFieldError>;

OrderFieldError Error(int index, const QString& field, const QString& message) {
  return {index, field, message};
}

// Absent and null both mean "keep the default".
bool IsMissing(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

FieldCheck ReadMoney(const QJsonObject& object, int index, Money& target) {
  const QString name = QStringLiteral("znesek");
  const QJsonValue value = object.value(name);
  if (IsMissing(value)) return std::nullopt;
  QString text;
  LoneDot loneDot = LoneDot::Ambiguous;
  if (value.isString()) {
    text = value.toString();
  } else if (value.isDouble()) {
    // The shortest decimal text that reads back as the same number: 1234.56
    // stays 1234.56 instead of picking up binary noise. A number's dot is
    // always its decimal point.
    text = QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    loneDot = LoneDot::DecimalPoint;
  } else {
    return Error(index, name, QStringLiteral(u"pričakovano besedilo ali število"));
  }
  const MoneyReading reading = Money::Read(text, loneDot);
  if (!reading.amount) return Error(index, name, reading.problem);
  target = *reading.amount;
  return std::nullopt;
}

FieldCheck ReadParty(const QJsonObject& object, const QString& name, int index, OrderParty& party) {
  const QJsonValue value = object.value(name);
  if (IsMissing(value)) return std::nullopt;
  if (!value.isObject()) return Error(index, name, QStringLiteral(u"pričakovan objekt"));
  const QJsonObject fields = value.toObject();
  const QString prefix = name + QLatin1Char('.');
  const std::pair<const char*, QString*> targets[] = {
      {"iban", &party.iban},   {"ref1", &party.ref1},     {"ref2", &party.ref2},
      {"naziv", &party.naziv}, {"naslov", &party.naslov}, {"kraj", &party.kraj},
  };
  for (const auto& [field, target] : targets) {
    if (FieldCheck error =
            ReadJsonString(fields, QString::fromLatin1(field), index, *target, prefix)) {
      return error;
    }
  }
  return std::nullopt;
}

FieldCheck ReadOrder(const QJsonObject& object, int index, PaymentOrder& order) {
  if (FieldCheck e = ReadParty(object, QStringLiteral("placnik"), index, order.placnik)) return e;
  if (FieldCheck e = ReadParty(object, QStringLiteral("prejemnik"), index, order.prejemnik)) {
    return e;
  }
  if (FieldCheck e = ReadMoney(object, index, order.znesek)) return e;
  if (FieldCheck e =
          ReadJsonString(object, QStringLiteral("kodanamena"), index, order.kodanamena)) {
    return e;
  }
  if (FieldCheck e = ReadJsonString(object, QStringLiteral("namen"), index, order.namen)) return e;
  if (FieldCheck e = ReadJsonDate(object, QStringLiteral("rok"), index, order.rok)) return e;
  const std::pair<const char*, bool*> marks[] = {
      {"tiskajRok", &order.tiskajRok},
      {"polog", &order.polog},
      {"dvig", &order.dvig},
      {"nujno", &order.nujno},
  };
  for (const auto& [field, target] : marks) {
    if (FieldCheck e = ReadJsonBool(object, QString::fromLatin1(field), index, *target)) return e;
  }
  return std::nullopt;
}

}  // namespace

QString FormatOrderError(const OrderFieldError& error) {
  QString line = QStringLiteral("nalogar-export: ");
  if (error.index >= 0) line += QStringLiteral(u"nalog z indeksom %1: ").arg(error.index);
  if (!error.field.isEmpty()) line += QStringLiteral(u"polje \"%1\": ").arg(error.field);
  line += error.message;
  return line;
}

FieldCheck ReadJsonString(const QJsonObject& object, const QString& name, int index,
                          QString& target, const QString& prefix) {
  const QJsonValue value = object.value(name);
  if (IsMissing(value)) return std::nullopt;
  if (!value.isString())
    return Error(index, prefix + name, QStringLiteral(u"pričakovano besedilo"));
  target = value.toString();
  return std::nullopt;
}

FieldCheck ReadJsonBool(const QJsonObject& object, const QString& name, int index, bool& target) {
  const QJsonValue value = object.value(name);
  if (IsMissing(value)) return std::nullopt;
  if (!value.isBool()) return Error(index, name, QStringLiteral(u"pričakovano true ali false"));
  target = value.toBool();
  return std::nullopt;
}

FieldCheck ReadJsonDate(const QJsonObject& object, const QString& name, int index, QDate& target) {
  if (IsMissing(object.value(name))) return std::nullopt;
  QString text;
  if (FieldCheck error = ReadJsonString(object, name, index, text)) return error;
  const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
  if (!date.isValid()) {
    return Error(index, name, QStringLiteral(u"\"%1\" ni datum oblike yyyy-mm-dd").arg(text));
  }
  target = date;
  return std::nullopt;
}

OrdersJsonResult ReadOrdersJson(const QByteArray& json) {
  OrdersJsonResult result;
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    result.error = Error(-1, {},
                         QStringLiteral(u"datoteka ni veljaven JSON (znak %1: %2)")
                             .arg(parseError.offset)
                             .arg(parseError.errorString()));
    return result;
  }
  if (!document.isArray()) {
    result.error =
        Error(-1, {}, QStringLiteral(u"datoteka mora vsebovati seznam (JSON array) nalogov"));
    return result;
  }
  const QJsonArray array = document.array();
  result.orders.reserve(std::size_t(array.size()));
  for (int index = 0; index < int(array.size()); ++index) {
    const QJsonValue value = array.at(index);
    if (value.isNull()) {
      result.orders.push_back(JsonOrder{PaymentOrder{}, {}, true});
      continue;
    }
    if (!value.isObject()) {
      result.error = Error(index, {}, QStringLiteral(u"nalog mora biti JSON objekt"));
      result.orders.clear();
      return result;
    }
    JsonOrder entry{PaymentOrder{}, value.toObject()};
    if (FieldCheck error = ReadOrder(entry.source, index, entry.order)) {
      result.error = error;
      result.orders.clear();
      return result;
    }
    result.orders.push_back(std::move(entry));
  }
  return result;
}

OrdersJsonResult ReadOrdersFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    OrdersJsonResult result;
    result.error = Error(
        -1, {},
        QStringLiteral(u"datoteke \"%1\" ni mogoče brati (%2)").arg(path, FileErrorReason(file)));
    return result;
  }
  return ReadOrdersJson(file.readAll());
}

}  // namespace nalogar
