#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

#include "core/PaymentOrder.h"

namespace nalogar {

// A problem with one order of an orders file (index -1: the file as a whole).
struct OrderFieldError {
  int index = -1;
  QString field;  // "znesek", "prejemnik.iban"; empty when about the order or file
  QString message;
};

// The one line a script sees on standard error, naming the order and field.
QString FormatOrderError(const OrderFieldError& error);

// One order read from the file, with its JSON object so that a mode can read
// fields of its own (see the Read* helpers below).
struct JsonOrder {
  PaymentOrder order;
  QJsonObject source;
  bool blank = false;  // a null entry: on a sheet of several forms, a part left blank
};

struct OrdersJsonResult {
  std::vector<JsonOrder> orders;
  std::optional<OrderFieldError> error;
};

// Reads a JSON array of orders with the record's names (placnik, prejemnik,
// znesek, kodanamena, namen, rok, tiskajRok, polog, dvig, nujno). Absent or
// null fields keep the defaults of a new order; other names are left for
// the caller. A null entry of the array is a blank order. Stops at the
// first malformed part and an amount it cannot read for certain ("12.500");
// what an order may hold is the one check's business (CheckOrder).
OrdersJsonResult ReadOrdersJson(const QByteArray& json);

// The same for a file; a file that cannot be read is an error of index -1.
OrdersJsonResult ReadOrdersFile(const QString& path);

// Typed field readers with the same error wording: each leaves target as it
// is when the field is absent or null and gives an error for a wrong type.
std::optional<OrderFieldError> ReadJsonString(const QJsonObject& object, const QString& name,
                                              int index, QString& target,
                                              const QString& prefix = {});
std::optional<OrderFieldError> ReadJsonBool(const QJsonObject& object, const QString& name,
                                            int index, bool& target);
// A date written "yyyy-mm-dd".
std::optional<OrderFieldError> ReadJsonDate(const QJsonObject& object, const QString& name,
                                            int index, QDate& target);

}  // namespace nalogar
