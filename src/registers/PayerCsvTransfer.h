#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "core/PayerCsv.h"
#include "platform/db/Database.h"
#include "registers/Pickers.h"

// Moving payers between the register and a CSV file.
namespace nalogar {

// The decimal separator of the system's locale (a comma on Slovenian
// systems). The program shows its own texts the Slovenian way whatever the
// system says, but a CSV file is for the user's spreadsheet, which writes
// and reads numbers as the system does.
QChar LocaleDecimalSeparator();
// For tests: while set, LocaleDecimalSeparator gives this separator, as on a
// system that writes numbers so; a null QChar restores the system's.
void SetLocaleDecimalSeparator(QChar separator);

PayerCsvRecord ToCsvRecord(const PayerEntry& payer);
PayerEntry FromCsvRecord(const PayerCsvRecord& record);

// The header and one line per payer, in the list's order.
QStringList ExportPayerLines(const QList<PayerEntry>& payers, QChar decimalSeparator);

// A line of the file that the report mentions: one left out, or one stored
// with texts cut to their columns.
struct ImportNote {
  int line = 0;  // from 1; the header is line 1
  QString text;  // Slovenian, after "Vrstica 5 ni uvožena: " or "… je uvožena, …"
  bool stored = false;

  friend bool operator==(const ImportNote&, const ImportNote&) = default;
};

// At most this many lines are named in the report, so that it fits on the
// screen; the rest are counted.
inline constexpr int kListedImportNotes = 15;

// The longest line that is read; a longer one is left out. Far more than
// nine fields of a register take, with room for columns after the ninth.
inline constexpr qsizetype kMaxCsvLineBytes = 1024 * 1024;

struct ImportOutcome {
  int imported = 0;         // payers stored
  int skipped = 0;          // lines left out for what they hold
  int shortened = 0;        // lines stored with texts cut to their columns
  QList<ImportNote> notes;  // the first kListedImportNotes of both, in file order
  CsvEncoding encoding = CsvEncoding::Windows1250;  // the file's, for the next export
  // Whatever ends the import early leaves the register as it was, since the
  // whole import is one transaction:
  std::optional<QString> fileError;  // the file could not be read
  std::optional<QSqlError> dbError;  // the database could not store it
  int failedLine = 0;                // the line it failed at; 0 for the start or the end
  bool cancelled = false;            // the user stopped it
};

// Told how many of the file's bytes are done out of how many (a file
// without a byte-order mark is read twice: first for its encoding); the
// import stops, storing nothing, when it returns false.
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Adds every line of the file after the first as a payer, in one
// transaction, read piece by piece so a large file costs no more memory
// than a small one. A line is normalised as the one check of an order
// normalises it and cut to the register's columns (FitPayerColumns; cut
// texts are noted). Lines that cannot be read in the file's encoding,
// empty lines, lines of fewer than nine fields, lines whose amount cannot
// be read (decimalSeparator is the one the file was written with), lines
// the check refuses (a control character, an account that is not one, an
// amount no order can carry), lines with a code or reference longer than
// its column and lines with neither a name nor an account are left out and
// noted. When the file cannot be read, the database refuses a line or the
// commit, or the import is cancelled, nothing of it is stored.
ImportOutcome ImportPayerFile(QSqlDatabase db, const QString& path, QChar decimalSeparator,
                              const ImportProgress& progress = {});

// The closing message of an import: how many lines were stored, left out and
// cut, then the first of those lines, each with why; or what ended the
// import early, and that nothing of it was kept.
QString ImportReport(const ImportOutcome& outcome);

}  // namespace nalogar
