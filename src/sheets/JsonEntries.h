#pragma once

#include <QByteArray>
#include <QJsonParseError>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace nalogar {

// A place in a text file as an editor shows it: line and character, from 1.
struct TextPlace {
  qint64 line = 1;
  qint64 column = 1;
};

// "vrstica 3, znak 17"
QString PlaceText(const TextPlace& place);

// What a fault of JSON text is, as a short Slovenian sentence.
QString JsonSentence(QJsonParseError::ParseError kind);

// Why the file is not an array of JSON entries: `entry` is the index of the
// entry it stands in (-1 between entries), `message` says what and where.
struct JsonFault {
  int entry = -1;
  QString message;
};

// A name given twice in one object of an entry ("placnik.iban"), and where
// it stands the second time.
struct RepeatedKey {
  QString path;
  TextPlace place;
};

// The entries of a JSON array read from a device one at a time, for files
// of any size: what has been read is let go as it is passed, so memory
// holds the entry being read and no more. Where the text is not JSON the
// scan stops at the first fault and says where it is. An entry longer than
// kLongestEntry stops the scan at once. Inside an entry only its shape is
// followed (brackets, names, separators); what a text or number holds is
// left to the JSON parser that reads the entry.
class JsonEntries {
 public:
  static constexpr qsizetype kLongestEntry = 1024 * 1024;
  static constexpr int kDeepest = 64;

  // Reads `device` from where it stands; it must outlive this scanner.
  explicit JsonEntries(QIODevice& device);

  enum class Step { Entry, End, Fault };
  // The next entry (text(), start(), repeatedKey()), the end of a
  // well-formed array, or the fault that ends the scan (fault()).
  Step next();

  const QByteArray& text() const { return m_text; }
  const TextPlace& start() const { return m_start; }
  // The first name the entry gives twice in one of its objects.
  const std::optional<RepeatedKey>& repeatedKey() const { return m_repeated; }
  const JsonFault& fault() const { return m_fault; }
  // Where byte `offset` of the entry's text stands in the file.
  TextPlace placeInEntry(qsizetype offset) const;
  // The fault a JSON parser found at byte `offset` of the entry's text.
  JsonFault entryFault(qsizetype offset, QJsonParseError::ParseError kind) const;

  // Back to the start of the device, which must be able to seek.
  void rewind();

 private:
  enum class Place { Start, First, AfterEntry, AfterComma, Done };

  bool more();
  bool peek(char& c);
  bool take();
  bool skipBlanks();
  bool takeRun(bool (*inRun)(char));
  bool keep(const char* from, qsizetype size);
  void advancePlace(const char* from, qsizetype size);
  bool value(int depth);
  bool object(int depth);
  bool array(int depth);
  bool string(QString* key);
  bool word();
  bool number();
  bool endOfFile();
  bool fail(const QString& sentence);
  bool tooLong();
  Step arrayFault(const QString& sentence);

  QIODevice& m_device;
  QByteArray m_chunk;  // read from the device and not yet passed: from m_at on
  qsizetype m_at = 0;
  bool m_eof = false;
  TextPlace m_place;  // of the byte at m_at
  Place m_where = Place::Start;
  int m_index = -1;  // of the entry being read
  bool m_inEntry = false;
  QByteArray m_text;
  TextPlace m_start;
  QStringList m_path;  // the names leading to the object being read
  std::optional<RepeatedKey> m_repeated;
  JsonFault m_fault;
};

}  // namespace nalogar
