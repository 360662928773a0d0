#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <utility>
#include <variant>

#include "core/Money.h"

// The payers' CSV file: nine ";"-separated fields a line, no quoting, a header
// line, CR LF line ends. Widget-free and file-free: the window reads and
// writes the bytes, this unit turns them into lines and records and back.
namespace nalogar {

// How a CSV file's bytes are encoded. A file that starts with a byte-order
// mark is read in that encoding. One without a mark is read line by line:
// each line that is more than ASCII reads best either in the Slovenian ANSI
// code page or as UTF-8 (valid UTF-8 that gives no rarer letters that way;
// the code page's "ČŠ" happens to be valid UTF-8 for "Ȋ"), and the file is
// in the encoding more of its lines read best in (the code page on a tie).
// An export after an import writes the imported file's encoding.
enum class CsvEncoding { Windows1250, Utf8Bom, Utf16LeBom, Utf16BeBom, Utf8 };

// The encoding a byte-order mark at the start of a file names, with the
// mark's length; nothing when the file starts without one.
struct CsvMark {
  CsvEncoding encoding;
  int size;
};
std::optional<CsvMark> FindCsvMark(QByteArrayView start);

// Tallies the lines of a file without a mark (their bytes without the line
// end) and tells the file's encoding.
class CsvEncodingVote {
 public:
  void Add(QByteArrayView line);
  CsvEncoding Result() const;

 private:
  qint64 m_utf8 = 0;
  qint64 m_codePage = 0;
};

// One line's bytes as text in the file's encoding, or, in `problem`, why
// the line cannot be read so: bytes that are no text in it, a replacement
// character (what an earlier misreading leaves behind), or, in a file
// without a mark, a line that reads best in the other encoding (a UTF-8
// line in a code-page file reads "successfully" into nonsense letters).
struct CsvLineText {
  QString text;
  QString problem;
};
CsvLineText DecodeCsvLine(QByteArrayView line, CsvEncoding encoding);

// Cuts a file's bytes into lines as they arrive, piece by piece, after the
// byte-order mark: a line ends at CR LF, LF or CR alone (two-byte units in
// UTF-16), and a final line end starts no further line. A line is kept up to
// maxLineBytes; the sink is told when more was dropped.
class CsvLineSplitter {
 public:
  using Sink = std::function<void(QByteArrayView line, bool tooLong)>;

  CsvLineSplitter(CsvEncoding encoding, qsizetype maxLineBytes);
  // Hands every line this piece ends to `sink`.
  void Feed(QByteArrayView piece, const Sink& sink);
  // Hands the last line, when the bytes did not end with a line end.
  void Finish(const Sink& sink);

 private:
  void FeedBytes(QByteArrayView piece, const Sink& sink);
  void FeedUnits(QByteArrayView piece, const Sink& sink);
  void Keep(QByteArrayView bytes);
  void EndLine(const Sink& sink);

  const int m_unit;     // bytes per code unit: 1, or 2 in UTF-16
  const bool m_bigEnd;  // UTF-16 with the high byte first
  const qsizetype m_maxLineBytes;
  QByteArray m_line;
  QByteArray m_half;  // the first byte of a two-byte unit split between pieces
  bool m_tooLong = false;
  bool m_afterCr = false;
};

// A whole file's lines, read as the import reads them.
struct DecodedCsv {
  QStringList lines;  // every line of the file; one that cannot be read is empty
  CsvEncoding encoding = CsvEncoding::Windows1250;
  QList<std::pair<int, QString>> problems;  // the lines (from 1) that cannot be read, and why
};
DecodedCsv DecodeCsv(QByteArrayView bytes);

// Encodes the text, with the byte-order mark of a marked encoding. Without a
// mark, the bytes always read back as these lines: text that Windows-1250
// cannot hold, or whose lines DecodeCsv would take for UTF-8 (and UTF-8
// that it would take for the code page), is written as UTF-8 with a mark
// instead, so no letter is lost or changed; `used` (when given) tells which
// encoding was written.
QByteArray EncodeCsv(const QString& text, CsvEncoding encoding, CsvEncoding* used = nullptr);

// Splits text into lines ended by CR LF, LF or CR alone. A final line end does
// not start another line; an empty text has no lines.
QStringList SplitCsvLines(const QString& text);
// Joins lines, each ended by CR LF.
QString JoinCsvLines(const QStringList& lines);

inline constexpr int kPayerCsvFields = 9;
inline constexpr const char* kPayerCsvHeader =
    "IBAN;Naziv;Naslov;Kraj;KodaNamena;Namen;Ref1;Ref2;Znesek";

// One payer line of the file. `znesek` is empty when the payer has no amount.
struct PayerCsvRecord {
  QString iban;
  QString naziv;
  QString naslov;
  QString kraj;
  QString kodanamena;
  QString namen;
  QString ref1;
  QString ref2;
  std::optional<Money> znesek;

  friend bool operator==(const PayerCsvRecord&, const PayerCsvRecord&) = default;
};

// Writes a record as one line (no line end). The amount is in its shortest
// form with the given decimal separator: 12,5 / 100 / nothing.
QString FormatPayerCsvLine(const PayerCsvRecord& record, QChar decimalSeparator);
QString FormatCsvAmount(Money amount, QChar decimalSeparator);

// Why a line is not imported.
enum class CsvLineProblem { Empty, TooFewFields, BadAmount };

// Reads one payer line: the first nine fields, whole (whether they fit the
// register's columns is the register's business); fields after the ninth
// are ignored. The amount is read as Money::ReadWithSeparator reads it with
// the separator the file was written with; an empty amount is no amount.
// An empty line, a line of fewer than nine fields or an amount that cannot
// be read gives the problem instead, and `problem` (when given) says it in
// Slovenian, as a continuation of "Vrstica 5 ni uvožena: ".
std::variant<PayerCsvRecord, CsvLineProblem> ParsePayerCsvLine(QStringView line,
                                                               QChar decimalSeparator = u',',
                                                               QString* problem = nullptr);

}  // namespace nalogar
