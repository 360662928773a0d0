/*
 * Scans a JSON array of entries from a device in 256 KB chunks, keeping only the bytes of the
 * entry being read and the line and column of the next byte. next() steps over the array's
 * brackets and commas through the Place states and hands each entry to value(). value() recurses
 * through object, array, string, word and number to check its shape. Each reading helper sets
 * m_fault and returns false on the first fault, and every caller returns at once, so that fault is
 * the one reported.
 */
#include "sheets/JsonEntries.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

#include "core/Formats.h"

namespace nalogar {

namespace {

// Read from the device at a time.
constexpr qsizetype kChunk = 256 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// The number run takes every byte that may belong to a number and IsNumber judges the whole, so
// "1-2" is read as one run and rejected.
bool InNumber(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}
bool InWord(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A JSON number, as the parser reads it: also "1." and ".5", never "01".
bool IsNumber(QByteArrayView text) {
  // "-0.5e+3" and "1." pass, "-", "." and "00" fail, "1e" fails for an exponent without digits,
  // and "1.2.3" fails because i stops at the second dot.
  qsizetype i = 0;
  const auto digits = [&] {
    const qsizetype from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const qsizetype integerFrom = i;
  const qsizetype integer = digits();
  if (integer > 1 && text[integerFrom] == '0') return false;
  qsizetype fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits();
  }
  if (integer == 0 && fraction == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

// Columns count characters, not bytes: UTF-8 continuation bytes (10xxxxxx) do not move the column,
// so a two-byte letter counts once.
void Advance(TextPlace& place, const char* from, qsizetype size) {
  for (const char* c = from; c < from + size; ++c) {
    if (*c == '\n') {
      ++place.line;
      place.column = 1;
    } else if ((uchar(*c) & 0xC0) != 0x80) {
      ++place.column;  // not the continuation of a letter's UTF-8 bytes
    }
  }
}

// A name as JSON writes it, between its quotes, read as the parser reads it.
QString NameOf(const QByteArray& quoted) {
  // Escaped names are parsed as a one-element array so the JSON parser resolves the escapes; if
  // that fails, the quoted text itself is returned.
  if (!quoted.contains('\\')) return QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
  const QJsonArray read = QJsonDocument::fromJson('[' + quoted + ']').array();
  return read.isEmpty() ? QString::fromUtf8(quoted) : read.first().toString();
}

QString Sentence(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

QString PlaceText(const TextPlace& place) {
  return QStringLiteral(u"vrstica %1, znak %2").arg(place.line).arg(place.column);
}

QString JsonSentence(QJsonParseError::ParseError kind) {
  using E = QJsonParseError;
  switch (kind) {
    case E::UnterminatedObject:
      return Sentence(u"manjka zaklepaj »}«");
    case E::MissingNameSeparator:
      return Sentence(u"za imenom polja manjka dvopičje");
    case E::UnterminatedArray:
      return Sentence(u"manjka zaklepaj »]«");
    case E::MissingValueSeparator:
      return Sentence(u"med vrednostma manjka vejica");
    case E::IllegalValue:
      return Sentence(u"tu ni vrednosti JSON");
    case E::TerminationByNumber:
      return Sentence(u"konča se sredi števila");
    case E::IllegalNumber:
      return Sentence(u"število ni pravilno zapisano");
    case E::IllegalEscapeSequence:
      return Sentence(u"v besedilu je napačno ubežno zaporedje (\\)");
    case E::IllegalUTF8String:
      return Sentence(u"besedilo ni zapisano v UTF-8");
    case E::UnterminatedString:
      return Sentence(u"besedilo nima zaključnega narekovaja");
    case E::MissingObject:
      return Sentence(u"za vejico manjka vrednost");
    case E::DeepNesting:
      return Sentence(u"vrednosti so pregloboko gnezdene");
    case E::DocumentTooLarge:
      return Sentence(u"besedilo je preveliko");
    case E::GarbageAtEnd:
      return Sentence(u"za koncem vrednosti so še drugi znaki");
    case E::NoError:
      break;
  }
  return Sentence(u"besedilo ni veljaven JSON");
}

JsonEntries::JsonEntries(QIODevice& device) : m_device(device) {}

// Clears all scanning state along with the seek, so next() starts again at Start, checks for a
// byte order mark, and numbers entries from 0.
void JsonEntries::rewind() {
  m_device.seek(0);
  m_chunk.clear();
  m_at = 0;
  m_eof = false;
  m_place = {};
  m_where = Place::Start;
  m_index = -1;
  m_inEntry = false;
  m_text.clear();
  m_path.clear();
  m_repeated.reset();
  m_fault = {};
}

// Says whether a byte stands at m_at, reading a new chunk once the current one is used up. An
// empty read ends all reading until rewind().
bool JsonEntries::more() {
  if (m_at < m_chunk.size()) return true;
  if (m_eof) return false;
  // The chunk passed is let go here: nothing of the file is kept but the
  // entry being read.
  m_chunk = m_device.read(kChunk);
  m_at = 0;
  m_eof = m_chunk.isEmpty();
  return !m_eof;
}

bool JsonEntries::peek(char& c) {
  if (!more()) return false;
  c = m_chunk.at(m_at);
  return true;
}

// Bytes between entries are not stored. Inside an entry, passing kLongestEntry records the fault
// through tooLong(), which returns false and so stops the scan.
bool JsonEntries::keep(const char* from, qsizetype size) {
  if (!m_inEntry) return true;
  m_text.append(from, size);
  return m_text.size() <= kLongestEntry || tooLong();
}

void JsonEntries::advancePlace(const char* from, qsizetype size) {
  Advance(m_place, from, size);
  m_at += size;
}

bool JsonEntries::take() {
  const char* at = m_chunk.constData() + m_at;
  advancePlace(at, 1);
  return keep(at, 1);
}

// A run may cross chunk borders: reaching a chunk's end, the loop reads the next chunk and goes
// on. It returns false only when the entry grows too long.
bool JsonEntries::takeRun(bool (*inRun)(char)) {
  while (more()) {
    const char* from = m_chunk.constData() + m_at;
    const char* end = from;
    const char* last = m_chunk.constData() + m_chunk.size();
    while (end < last && inRun(*end)) ++end;
    advancePlace(from, end - from);
    if (!keep(from, end - from)) return false;
    if (end < last) return true;
  }
  return true;
}

bool JsonEntries::skipBlanks() { return takeRun(IsBlank); }

// Inside an entry the fault carries the entry's index; between entries it gets -1 and names the
// file. It always returns false, so callers can return its result.
bool JsonEntries::fail(const QString& sentence) {
  const QString where =
      QStringLiteral(u"ni veljaven JSON (%1): %2").arg(PlaceText(m_place), sentence);
  m_fault =
      m_inEntry ? JsonFault{m_index, where} : JsonFault{-1, QStringLiteral(u"datoteka ") + where};
  return false;
}

bool JsonEntries::tooLong() {
  m_fault = {m_index, QStringLiteral(u"nalog je daljši od 1 MB, kolikor ukaz prebere za en "
                                     u"nalog (začetek naloga: %1)")
                          .arg(PlaceText(m_start))};
  return false;
}

bool JsonEntries::endOfFile() { return fail(Sentence(u"konča se sredi naloga")); }

JsonEntries::Step JsonEntries::arrayFault(const QString& sentence) {
  fail(sentence);
  m_where = Place::Done;
  return Step::Fault;
}

// A backslash makes the next byte ordinary, so an escaped quote does not close the string. When
// the string is unterminated, the fault is placed at its opening quote.
bool JsonEntries::string(QString* key) {
  const TextPlace opened = m_place;
  const qsizetype from = m_text.size();
  if (!take()) return false;  // the opening quote
  bool escaped = false;
  bool closed = false;
  while (!closed) {
    if (!more()) {
      m_place = opened;
      return fail(JsonSentence(QJsonParseError::UnterminatedString));
    }
    const char* start = m_chunk.constData() + m_at;
    const char* end = start;
    const char* last = m_chunk.constData() + m_chunk.size();
    while (end < last && !closed) {
      const char c = *end++;
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else
        closed = c == '"';
    }
    advancePlace(start, end - start);
    if (!keep(start, end - start)) return false;
  }
  if (key) *key = NameOf(m_text.mid(from));
  return true;
}

// Takes a run of letters, digits and underscores and accepts only true, false and null. "True" or
// "nul" fails, placed at the word's start.
bool JsonEntries::word() {
  const TextPlace at = m_place;
  const qsizetype from = m_text.size();
  if (!takeRun(InWord)) return false;
  const QByteArray word = m_text.mid(from);
  if (word == "true" || word == "false" || word == "null") return true;
  m_place = at;
  return fail(QStringLiteral(u"»%1« ni vrednost JSON (pričakovano true, false ali null)")
                  .arg(ValueInMessage(QString::fromUtf8(word))));
}

bool JsonEntries::number() {
  const TextPlace at = m_place;
  const qsizetype from = m_text.size();
  if (!takeRun(InNumber)) return false;
  const QByteArray number = m_text.mid(from);
  if (IsNumber(number)) return true;
  m_place = at;
  return fail(QStringLiteral(u"število »%1« ni pravilno zapisano")
                  .arg(ValueInMessage(QString::fromLatin1(number))));
}

// The first byte chooses the reader, and depth grows by one for each object or array. A printable
// ASCII byte that starts no value, such as "+", is named in the message.
bool JsonEntries::value(int depth) {
  char c = 0;
  if (!peek(c)) return endOfFile();
  if (c == '{') return object(depth + 1);
  if (c == '[') return array(depth + 1);
  if (c == '"') return string(nullptr);
  if (c == '-' || c == '.' || (c >= '0' && c <= '9')) return number();
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return word();
  if (c > ' ' && c < 0x7F)
    return fail(QStringLiteral(u"»%1« ne začne vrednosti JSON").arg(QLatin1Char(c)));
  return fail(JsonSentence(QJsonParseError::IllegalValue));
}

bool JsonEntries::object(int depth) {
  // value(0) opens the outermost object or array at depth 1, so with kDeepest 64 the 65th level of
  // nesting is refused.
  if (depth > kDeepest)
    return fail(QStringLiteral(u"vrednosti so gnezdene globlje od %1 ravni").arg(kDeepest));
  if (!take()) return false;  // {
  QSet<QString> names;
  char c = 0;
  for (bool first = true;; first = false) {
    if (!skipBlanks()) return false;
    if (!peek(c)) return endOfFile();
    if (c == '}' && first) return take();
    if (c == '}') return fail(Sentence(u"za vejico manjka polje"));
    if (c != '"') return fail(Sentence(u"pričakovano ime polja v narekovajih"));
    const TextPlace at = m_place;
    QString name;
    if (!string(&name)) return false;
    // Only the first repeated name in the entry is kept, with its dotted path. The scan goes on,
    // since a repeated name is not a fault here.
    if (names.contains(name) && !m_repeated)
      m_repeated = RepeatedKey{(m_path + QStringList{name}).join(QLatin1Char('.')), at};
    names.insert(name);
    if (!skipBlanks()) return false;
    if (!peek(c)) return endOfFile();
    if (c != ':') return fail(JsonSentence(QJsonParseError::MissingNameSeparator));
    if (!take() || !skipBlanks()) return false;
    // The name stays on m_path only while its value is read, so names inside that value get the
    // full path.
    m_path.append(name);
    const bool read = value(depth);
    m_path.removeLast();
    if (!read || !skipBlanks()) return false;
    if (!peek(c)) return endOfFile();
    if (c == '}') return take();
    if (c != ',') return fail(Sentence(u"za vrednostjo manjka vejica ali »}«"));
    if (!take()) return false;
  }
}

bool JsonEntries::array(int depth) {
  if (depth > kDeepest)
    return fail(QStringLiteral(u"vrednosti so gnezdene globlje od %1 ravni").arg(kDeepest));
  if (!take()) return false;  // [
  char c = 0;
  for (bool first = true;; first = false) {
    if (!skipBlanks()) return false;
    if (!peek(c)) return endOfFile();
    if (c == ']' && first) return take();
    if (c == ']' || c == ',') return fail(JsonSentence(QJsonParseError::MissingObject));
    if (!value(depth) || !skipBlanks()) return false;
    if (!peek(c)) return endOfFile();
    if (c == ']') return take();
    if (c != ',') return fail(Sentence(u"za vrednostjo manjka vejica ali »]«"));
    if (!take()) return false;
  }
}

JsonEntries::Step JsonEntries::next() {
  if (m_where == Place::Done) return m_fault.message.isEmpty() ? Step::End : Step::Fault;
  m_text.clear();
  m_repeated.reset();
  char c = 0;
  if (m_where == Place::Start) {
    // A UTF-8 byte order mark is skipped without moving m_place, so lines and columns count from
    // after it.
    if (more() && m_chunk.startsWith("\xEF\xBB\xBF")) m_at += 3;
    skipBlanks();
    m_where = Place::Done;
    if (!peek(c)) {
      m_fault = {-1, Sentence(u"datoteka je prazna; pričakovan je seznam (JSON array) nalogov")};
      return Step::Fault;
    }
    if (c != '[') {
      m_fault = {-1, Sentence(u"datoteka mora vsebovati seznam (JSON array) nalogov")};
      return Step::Fault;
    }
    // Outside an entry keep() stores nothing and cannot fail, so take() and skipBlanks() here need
    // no check.
    take();
    m_where = Place::First;
  }
  for (;;) {
    skipBlanks();
    if (!peek(c)) return arrayFault(Sentence(u"konča se sredi seznama nalogov (manjka »]«)"));
    if (c == ']') {
      if (m_where == Place::AfterComma) return arrayFault(Sentence(u"za vejico manjka nalog"));
      take();
      skipBlanks();
      if (peek(c))
        return arrayFault(Sentence(u"za koncem seznama nalogov (»]«) so še drugi znaki"));
      m_where = Place::Done;
      return Step::End;
    }
    // First and AfterComma expect an entry at once; only AfterEntry needs a comma before the next
    // one.
    if (m_where != Place::AfterEntry) break;
    if (c != ',') return arrayFault(Sentence(u"za nalogom manjka vejica ali »]«"));
    take();
    m_where = Place::AfterComma;
  }
  // A comma where an entry should start, as in "[,1]" or "[1,,2]".
  if (c == ',') return arrayFault(Sentence(u"pred vejico manjka nalog"));
  // m_start holds the place of the entry's first byte, and m_inEntry makes the readers store its
  // bytes in m_text.
  ++m_index;
  m_start = m_place;
  m_inEntry = true;
  const bool read = value(0);
  m_inEntry = false;
  if (!read) {
    m_where = Place::Done;
    return Step::Fault;
  }
  m_where = Place::AfterEntry;
  return Step::Entry;
}

// Replays the entry's first `offset` bytes from m_start. The offset is clamped, so one past the
// end maps to the entry's end.
TextPlace JsonEntries::placeInEntry(qsizetype offset) const {
  TextPlace place = m_start;
  Advance(place, m_text.constData(), std::clamp<qsizetype>(offset, 0, m_text.size()));
  return place;
}

JsonFault JsonEntries::entryFault(qsizetype offset, QJsonParseError::ParseError kind) const {
  return {m_index, QStringLiteral(u"ni veljaven JSON (%1): %2")
                       .arg(PlaceText(placeInEntry(offset)), JsonSentence(kind))};
}

}  // namespace nalogar
