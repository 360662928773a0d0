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
#include "sheets/OrderFileFields.h"
#include "sheets/OrderKeys.h"

class QIODevice;

namespace nalogar {

class JsonEntries;

// A problem with one order of an orders file (index -1: the file as a whole).
struct OrderFieldError {
  int index = -1;
  QString field;  // "znesek", "prejemnik.iban"; empty when about the order or file
  QString message;
};

// The one line a script sees on standard error, naming the order and field.
QString FormatOrderError(const OrderFieldError& error);

// One order read from the file, every field the file knows (OrderFileFields.h)
// in its place, with its JSON object.
struct JsonOrder : OrderFileEntry {
  QJsonObject source;
  bool blank = false;  // a null entry: on a sheet of several forms, a part left blank
  // Names beside the fields every form prints: unknown ones, and fields
  // only some forms print that ask for something.
  std::vector<KeyNote> notes;
};

// The entries of an orders file, a JSON array of orders with the record's
// names (placnik, prejemnik, znesek, kodanamena, namen, rok, tiskajRok,
// polog, dvig, nujno), read one at a time: however long the file, only the
// entry being read is held, and an entry longer than 1 MB ends the reading
// at once. Absent or null fields keep the defaults of a new order; other
// names are left for the caller, and noted (JsonOrder::notes). A null
// entry is a blank order. What an order may hold is the one check's
// business (CheckOrder); here only what cannot be read: a field of the
// wrong type, an amount that is not certain ("12.500"), a name given twice
// in one object (JSON parsers keep one of the two in silence).
class OrdersFile {
 public:
  // Opens the file; error() says when it cannot be read.
  explicit OrdersFile(const QString& path);
  // JSON already in memory.
  // An open device (standard input); a pipe is kept aside on disk.
  explicit OrdersFile(std::unique_ptr<QIODevice> device);
  explicit OrdersFile(const QByteArray& json);
  ~OrdersFile();
  OrdersFile(const OrdersFile&) = delete;
  OrdersFile& operator=(const OrdersFile&) = delete;

  // The next entry: true with the entry and its index, and `problem` set
  // when its fields cannot be read. False at the end of the array, and
  // where the file turns out not to be an array of JSON (error()).
  bool next(JsonOrder& entry, int& index, std::optional<OrderFieldError>& problem);
  // Why the file cannot be read as a whole, once next() said so: index -1,
  // or the entry that is no JSON or too long.
  const std::optional<OrderFieldError>& error() const { return m_error; }
  // Back to the first entry, to read the file again.
  void rewind();
  // The notes of every entry read so far, each name once; reading the file
  // again adds nothing.
  const KeyNotes& keyNotes() const { return m_notes; }

 private:
  void adopt(std::unique_ptr<QIODevice> device);
  void readEntry(const QJsonValue& value, int index, JsonOrder& entry,
                 std::optional<OrderFieldError>& problem) const;

  std::unique_ptr<QIODevice> m_device;
  std::unique_ptr<JsonEntries> m_entries;
  int m_index = 0;
  int m_noted = 0;  // entries whose notes are in m_notes
  KeyNotes m_notes;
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
