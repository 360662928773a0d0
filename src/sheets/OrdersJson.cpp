#include "sheets/OrdersJson.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include "core/Formats.h"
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
    return Error(index, name,
                 QStringLiteral(u"\"%1\" ni datum oblike yyyy-mm-dd").arg(ValueInMessage(text)));
  }
  target = date;
  return std::nullopt;
}

namespace {

// Read from the file at a time; an entry longer than this is read whole.
constexpr qsizetype kChunk = 256 * 1024;
// Deeper nesting than any order has is left to the whole file's parse,
// which knows its own limit.
constexpr int kDeepest = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

OrdersFile::OrdersFile(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) {
    m_error = Error(
        -1, {},
        QStringLiteral(u"datoteke \"%1\" ni mogoče brati (%2)").arg(path, FileErrorReason(*file)));
    m_place = Place::End;
    return;
  }
  if (!file->isSequential()) {
    m_device = std::move(file);
    return;
  }
  // A pipe cannot be read a second time: what it brings is kept.
  auto kept = std::make_unique<QBuffer>();
  kept->setData(file->readAll());
  kept->open(QIODevice::ReadOnly);
  m_device = std::move(kept);
}

OrdersFile::OrdersFile(const QByteArray& json) {
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(json);
  buffer->open(QIODevice::ReadOnly);
  m_device = std::move(buffer);
}

OrdersFile::~OrdersFile() = default;

void OrdersFile::rewind() {
  if (!m_device) return;  // never opened: its error stays
  m_device->seek(0);
  m_buffer.clear();
  m_at = 0;
  m_place = Place::Start;
  m_index = 0;
  m_whole.reset();
  m_error.reset();
}

bool OrdersFile::fill(qsizetype bytes) {
  while (m_buffer.size() - m_at < bytes) {
    const QByteArray more = m_device->read(kChunk);
    if (more.isEmpty()) return false;
    m_buffer += more;
  }
  return true;
}

bool OrdersFile::peek(char& c) {
  if (!fill(1)) return false;
  c = m_buffer[m_at];
  return true;
}

void OrdersFile::skipBlanks() {
  char c = 0;
  while (peek(c) && IsBlank(c)) ++m_at;
}

// Where the JSON value starting at m_at ends: after its closing bracket or
// quote, or before the separator after a number or literal. Only the
// value's extent is found here; whether it is good JSON, the parser says.
std::optional<qsizetype> OrdersFile::valueEnd() {
  const auto byteAt = [this](qsizetype i, char& c) {
    if (i >= m_buffer.size() && !fill(i - m_at + 1)) return false;
    c = m_buffer[i];
    return true;
  };
  char c = 0;
  qsizetype i = m_at;
  if (!byteAt(i, c)) return std::nullopt;
  if (c != '{' && c != '[' && c != '"') {
    while (byteAt(i, c) && !IsBlank(c) && c != ',' && c != ']' && c != '}') ++i;
    return i > m_at ? std::optional(i) : std::nullopt;
  }
  int depth = 0;
  bool inText = false;
  for (; byteAt(i, c); ++i) {
    if (inText) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inText = false;
        if (depth == 0) return i + 1;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kDeepest) return std::nullopt;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return std::nullopt;
}

bool OrdersFile::readValue(QByteArray& value) {
  // What was taken is let go, so the buffer holds about one entry.
  if (m_at > kChunk) {
    m_buffer.remove(0, m_at);
    m_at = 0;
  }
  const std::optional<qsizetype> end = valueEnd();
  if (!end) return false;
  value = m_buffer.mid(m_at, *end - m_at);
  m_at = *end;
  return true;
}

void OrdersFile::readEntry(const QJsonValue& value, int index, JsonOrder& entry,
                           std::optional<OrderFieldError>& problem) const {
  if (value.isNull()) {
    entry.blank = true;
  } else if (!value.isObject()) {
    problem = Error(index, {}, QStringLiteral(u"nalog mora biti JSON objekt"));
  } else {
    entry.source = value.toObject();
    problem = ReadOrder(entry.source, index, entry.order);
  }
}

// Where the file is not what the stream follows (not JSON, no array, or
// something the stream does not know), the whole file is parsed at once:
// its parser names the fault, and where there is none the entries are read
// from the parsed array from here on.
bool OrdersFile::giveUp() {
  m_place = Place::End;
  m_buffer.clear();
  m_at = 0;
  m_device->seek(0);
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(m_device->readAll(), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    m_error = Error(-1, {},
                    QStringLiteral(u"datoteka ni veljaven JSON (znak %1: %2)")
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    return false;
  }
  if (!document.isArray()) {
    m_error = Error(-1, {}, QStringLiteral(u"datoteka mora vsebovati seznam (JSON array) nalogov"));
    return false;
  }
  m_whole = document.array();
  return true;
}

bool OrdersFile::next(JsonOrder& entry, int& index, std::optional<OrderFieldError>& problem) {
  entry = JsonOrder{};
  problem.reset();
  if (m_whole) {
    if (m_index >= int(m_whole->size())) return false;
    index = m_index++;
    readEntry(m_whole->at(index), index, entry, problem);
    return true;
  }
  if (m_place == Place::End) return false;
  char c = 0;
  if (m_place == Place::Start) {
    if (fill(3) && m_buffer.startsWith("\xEF\xBB\xBF")) m_at += 3;
    skipBlanks();
    if (!peek(c) || c != '[') return giveUp() && next(entry, index, problem);
    ++m_at;
    m_place = Place::First;
  }
  skipBlanks();
  if (!peek(c)) return giveUp() && next(entry, index, problem);
  if (c == ']') {
    ++m_at;
    skipBlanks();
    // Nothing may follow the array.
    if (peek(c)) return giveUp() && next(entry, index, problem);
    m_place = Place::End;
    return false;
  }
  if (m_place == Place::Next) {
    if (c != ',') return giveUp() && next(entry, index, problem);
    ++m_at;
    skipBlanks();
  }
  QByteArray value;
  if (!readValue(value)) return giveUp() && next(entry, index, problem);
  m_place = Place::Next;
  QJsonParseError parseError;
  QJsonValue parsed = QJsonValue::Null;
  if (value.startsWith('{')) {
    const QJsonDocument document = QJsonDocument::fromJson(value, &parseError);
    parsed = document.object();
  } else if (value != "null") {
    const QJsonArray array = QJsonDocument::fromJson('[' + value + ']', &parseError).array();
    if (array.size() == 1)
      parsed = array.first();
    else
      parseError.error = QJsonParseError::IllegalValue;
  }
  if (parseError.error != QJsonParseError::NoError) return giveUp() && next(entry, index, problem);
  index = m_index++;
  readEntry(parsed, index, entry, problem);
  return true;
}

std::optional<OrderFieldError> ForEachOrder(OrdersFile& file, const OrderVisit& visit, int* count) {
  std::optional<OrderFieldError> unreadable;
  std::optional<OrderFieldError> refused;
  JsonOrder entry;
  int index = 0;
  int entries = 0;
  std::optional<OrderFieldError> problem;
  while (file.next(entry, index, problem)) {
    ++entries;
    if (problem) {
      if (!unreadable) unreadable = problem;
    } else if (!unreadable && !refused) {
      refused = visit(index, entry);
    }
  }
  if (count) *count = entries;
  if (file.error()) return file.error();
  return unreadable ? unreadable : refused;
}

namespace {

OrdersJsonResult ReadEvery(OrdersFile& file) {
  OrdersJsonResult result;
  result.error = ForEachOrder(file, [&result](int, const JsonOrder& entry) {
    result.orders.push_back(entry);
    return std::optional<OrderFieldError>();
  });
  if (result.error) result.orders.clear();
  return result;
}

}  // namespace

OrdersJsonResult ReadOrdersJson(const QByteArray& json) {
  OrdersFile file(json);
  return ReadEvery(file);
}

OrdersJsonResult ReadOrdersFile(const QString& path) {
  OrdersFile file(path);
  return ReadEvery(file);
}

}  // namespace nalogar
