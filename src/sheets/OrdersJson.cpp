#include "sheets/OrdersJson.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTemporaryFile>

#include <type_traits>
#include <variant>

#include "core/Formats.h"
#include "platform/FileErrors.h"
#include "sheets/JsonEntries.h"

namespace nalogar {
namespace {

using FieldCheck = std::optional<OrderFieldError>;

OrderFieldError Error(int index, const QString& field, const QString& message) {
  return {index, field, message};
}

// Absent and null both mean "keep the default".
bool IsMissing(const QJsonValue& value) { return value.isUndefined() || value.isNull(); }

FieldCheck ReadMoney(const QJsonObject& object, const QString& name, int index, Money& target) {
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

// Every field of the order object that the orders file knows, by the one
// table of its fields; the first that cannot be read is the problem.
FieldCheck ReadOrder(const QJsonObject& object, int index, OrderFileEntry& entry) {
  for (const OrderFileField& field : OrderFileFields()) {
    const QString parent = field.object();
    QJsonObject holder = object;
    QString prefix;
    if (!parent.isEmpty()) {
      const QJsonValue value = object.value(parent);
      if (IsMissing(value)) continue;
      if (!value.isObject()) return Error(index, parent, QStringLiteral(u"pričakovan objekt"));
      holder = value.toObject();
      prefix = parent + QLatin1Char('.');
    }
    const QString name = parent.isEmpty() ? field.name() : field.member();
    FieldCheck problem = std::visit(
        [&](auto place) -> FieldCheck {
          auto& target = place(entry);
          using T = std::decay_t<decltype(target)>;
          if constexpr (std::is_same_v<T, QString>)
            return ReadJsonString(holder, name, index, target, prefix);
          else if constexpr (std::is_same_v<T, bool>)
            return ReadJsonBool(holder, name, index, target);
          else if constexpr (std::is_same_v<T, QDate>)
            return ReadJsonDate(holder, name, index, target);
          else
            return ReadMoney(holder, name, index, target);
        },
        field.at);
    if (problem) return problem;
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

// A pipe is copied aside in pieces of this size.
constexpr qint64 kCopied = 256 * 1024;

bool CopyAll(QIODevice& from, QIODevice& to) {
  for (;;) {
    const QByteArray piece = from.read(kCopied);
    if (piece.isEmpty()) return true;
    if (to.write(piece) != piece.size()) return false;
  }
}

}  // namespace

OrdersFile::OrdersFile(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) {
    m_error = Error(
        -1, {},
        QStringLiteral(u"datoteke \"%1\" ni mogoče brati (%2)").arg(path, FileErrorReason(*file)));
    return;
  }
  adopt(std::move(file));
}

OrdersFile::OrdersFile(std::unique_ptr<QIODevice> device) { adopt(std::move(device)); }

void OrdersFile::adopt(std::unique_ptr<QIODevice> device) {
  if (!device->isSequential()) {
    m_device = std::move(device);
  } else {
    // A pipe cannot be read a second time: what it brings is kept aside on
    // disk, so memory stays flat however much it brings.
    auto kept = std::make_unique<QTemporaryFile>();
    if (!kept->open() || !CopyAll(*device, *kept) || !kept->seek(0)) {
      m_error = Error(
          -1, {},
          QStringLiteral(u"začasne datoteke ni mogoče zapisati (%1)").arg(FileErrorReason(*kept)));
      return;
    }
    m_device = std::move(kept);
  }
  m_entries = std::make_unique<JsonEntries>(*m_device);
}

OrdersFile::OrdersFile(const QByteArray& json) {
  auto buffer = std::make_unique<QBuffer>();
  buffer->setData(json);
  buffer->open(QIODevice::ReadOnly);
  m_device = std::move(buffer);
  m_entries = std::make_unique<JsonEntries>(*m_device);
}

OrdersFile::~OrdersFile() = default;

void OrdersFile::rewind() {
  if (!m_entries) return;  // never opened: its error stays
  m_entries->rewind();
  m_index = 0;
  m_error.reset();
}

void OrdersFile::readEntry(const QJsonValue& value, int index, JsonOrder& entry,
                           std::optional<OrderFieldError>& problem) const {
  if (value.isNull()) {
    entry.blank = true;
  } else if (!value.isObject()) {
    problem = Error(index, {}, QStringLiteral(u"nalog mora biti JSON objekt"));
  } else {
    entry.source = value.toObject();
    entry.notes = NoteKeys(entry.source);
    problem = ReadOrder(entry.source, index, entry);
  }
}

bool OrdersFile::next(JsonOrder& entry, int& index, std::optional<OrderFieldError>& problem) {
  entry = JsonOrder{};
  problem.reset();
  if (!m_entries || m_error) return false;
  switch (m_entries->next()) {
    case JsonEntries::Step::End:
      return false;
    case JsonEntries::Step::Fault:
      m_error = Error(m_entries->fault().entry, {}, m_entries->fault().message);
      return false;
    case JsonEntries::Step::Entry:
      break;
  }
  // The scan followed the entry's shape; the parser reads what its texts
  // and numbers hold. An entry that is no object is read inside an array.
  const QByteArray& text = m_entries->text();
  QJsonParseError parsed;
  QJsonValue value;
  qsizetype shift = 0;
  if (text.startsWith('{')) {
    value = QJsonDocument::fromJson(text, &parsed).object();
  } else {
    const QJsonArray array = QJsonDocument::fromJson('[' + text + ']', &parsed).array();
    value = array.isEmpty() ? QJsonValue() : array.first();
    shift = 1;
  }
  if (parsed.error != QJsonParseError::NoError) {
    const JsonFault fault = m_entries->entryFault(parsed.offset - shift, parsed.error);
    m_error = Error(fault.entry, {}, fault.message);
    return false;
  }
  index = m_index++;
  if (const std::optional<RepeatedKey>& repeated = m_entries->repeatedKey()) {
    problem = Error(index, NameInMessage(repeated->path),
                    QStringLiteral(u"zapisano dvakrat (drugič: %1); ni jasno, katera "
                                   u"vrednost velja")
                        .arg(PlaceText(repeated->place)));
    return true;
  }
  readEntry(value, index, entry, problem);
  if (index >= m_noted) {
    m_notes.add(index, entry.notes);
    m_noted = index + 1;
  }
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
