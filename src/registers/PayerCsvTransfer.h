#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <utility>

#include "core/PayerCsv.h"
#include "platform/db/Database.h"
#include "registers/Pickers.h"

// Moving payers between the register and the lines of a CSV file.
namespace nalogar {

// The decimal separator of the user's locale (a comma on Slovenian systems).
QChar LocaleDecimalSeparator();

PayerCsvRecord ToCsvRecord(const PayerEntry& payer);
PayerEntry FromCsvRecord(const PayerCsvRecord& record);

// The header and one line per payer, in the list's order.
QStringList ExportPayerLines(const QList<PayerEntry>& payers, QChar decimalSeparator);

struct ImportOutcome {
  int imported = 0;    // lines actually inserted
  QList<int> skipped;  // numbers of the file lines left out (the header is line 1)
  // The lines left out for what they hold, with the reason.
  QList<std::pair<int, QString>> reasons;
  int failedLine = 0;  // the line the database refused, 0 when none did
  DbError error;       // the engine's text for that line (or for the commit)
};

// Inserts every line after the first as a payer, in one transaction, as the
// one check of an order normalises it. Lines of fewer than nine fields,
// empty lines, lines whose amount cannot be read (decimalSeparator is the one
// the file was written with) and lines the check refuses (a control
// character, an account that is not one, an amount no order can carry) are
// skipped. When the database refuses a line, the lines before it stay
// inserted and the import stops there.
ImportOutcome ImportPayerLines(QSqlDatabase db, const QStringList& lines,
                               QChar decimalSeparator = u',');

// The closing message of an import: "Uvoženih vrstic: n", and on a second line
// the numbers of the lines left out, then why the first few of them were;
// for a stopped import, the failing line and the engine's text first.
QString ImportReport(const ImportOutcome& outcome);

}  // namespace nalogar
