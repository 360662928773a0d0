#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/PaymentOrder.h"

class QIODevice;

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

// The entries of an orders file, a JSON array of orders with the record's
// names (placnik, prejemnik, znesek, kodanamena, namen, rok, tiskajRok,
// polog, dvig, nujno), read one at a time: however long the file, only the
// entry being read is held. Absent or null fields keep the defaults of a
// new order; other names are left for the caller. A null entry is a blank
// order. What an order may hold is the one check's business (CheckOrder);
// here only what cannot be read: a field of the wrong type, an amount that
// is not certain ("12.500").
class OrdersFile {
 public:
  // Opens the file; error() says when it cannot be read.
  explicit OrdersFile(const QString& path);
  // JSON already in memory.
  explicit OrdersFile(const QByteArray& json);
  ~OrdersFile();
  OrdersFile(const OrdersFile&) = delete;
  OrdersFile& operator=(const OrdersFile&) = delete;

  // The next entry: true with the entry and its index, and `problem` set
  // when its fields cannot be read. False at the end of the array, and
  // where the file turns out not to be an array of JSON (error()).
  bool next(JsonOrder& entry, int& index, std::optional<OrderFieldError>& problem);
  // Why the file cannot be read as a whole (index -1), once next() said so.
  const std::optional<OrderFieldError>& error() const { return m_error; }
  // Back to the first entry, to read the file again.
  void rewind();

 private:
  bool fill(qsizetype bytes);
  bool peek(char& c);
  void skipBlanks();
  std::optional<qsizetype> valueEnd();
  bool readValue(QByteArray& value);
  void readEntry(const QJsonValue& value, int index, JsonOrder& entry,
                 std::optional<OrderFieldError>& problem) const;
  bool giveUp();

  std::unique_ptr<QIODevice> m_device;
  QByteArray m_buffer;  // read and not yet taken: from m_at on
  qsizetype m_at = 0;
  enum class Place { Start, First, Next, End } m_place = Place::Start;
  int m_index = 0;
  std::optional<QJsonArray> m_whole;  // the file parsed whole, where streaming gave up
  std::optional<OrderFieldError> m_error;
};

// Reads every entry of the file in turn and hands each readable one to
// `visit` until visit returns an error. The file is read to its end
// whatever happens, so which of several problems is told does not depend on
// the order they stand in: that the file is no array of JSON before any
// other, then the first entry whose fields cannot be read, then the first
// error of visit. `count`: how many entries the array holds.
using OrderVisit = std::function<std::optional<OrderFieldError>(int index, const JsonOrder&)>;
std::optional<OrderFieldError> ForEachOrder(OrdersFile& file, const OrderVisit& visit,
                                            int* count = nullptr);

// Every order of a file at once, for callers that want them all (tests, the
// fuzz target): the orders, or the problem ForEachOrder tells.
struct OrdersJsonResult {
  std::vector<JsonOrder> orders;
  std::optional<OrderFieldError> error;
};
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
