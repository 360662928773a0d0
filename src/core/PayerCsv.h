#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "core/Money.h"

// The payers' CSV file: nine ";"-separated fields a line, no quoting, a header
// line, CR LF line ends. Widget-free and file-free: the window reads and
// writes the bytes, this unit turns them into lines and records and back.
namespace nalogar {

// How a CSV file's bytes are encoded. A file that starts with a byte-order
// mark is read in that encoding. One without a mark is read in the Slovenian
// ANSI code page, or as UTF-8 when it is valid UTF-8, holds more than ASCII
// and gives no rarer letters that way than in the code page (the code
// page's "ČŠ" happens to be valid UTF-8 for "Ȋ"). An export after an import
// writes the imported file's encoding.
enum class CsvEncoding { Windows1250, Utf8Bom, Utf16LeBom, Utf16BeBom, Utf8 };

struct DecodedCsv {
  QString text;
  CsvEncoding encoding = CsvEncoding::Windows1250;
};

// Recognises a UTF-8 or UTF-16 byte-order mark (and drops it), then UTF-8
// without a mark as above; anything else is read as Windows-1250.
DecodedCsv DecodeCsv(const QByteArray& bytes);

// Encodes the text, with the byte-order mark of a marked encoding. Without a
// mark, the bytes always read back as this text: text that Windows-1250
// cannot hold, or whose bytes DecodeCsv would take for UTF-8 (and UTF-8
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
enum class CsvLineProblem { TooFewFields, BadAmount };

// Reads one payer line: the first nine fields, the names, purpose and
// references cut to their columns' sizes (50, 50, 50, 4, 50, 4, 30
// characters), the account whole; fields after the ninth are ignored. The amount is read whole, as
// Money::Read reads it; where the file was written with a decimal point (decimalSeparator '.'), a
// lone dot is that point. An empty amount is no amount. A line of fewer than nine fields (an empty
// line too) or an amount that cannot be read gives the problem instead; for an amount,
// amountProblem (when given) gets the reason.
std::variant<PayerCsvRecord, CsvLineProblem> ParsePayerCsvLine(const QString& line,
                                                               QChar decimalSeparator = u',',
                                                               QString* amountProblem = nullptr);

}  // namespace nalogar
