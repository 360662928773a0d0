#include "registers/PayerCsvTransfer.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include "registers/RegisterStore.h"

namespace nalogar {

QChar LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.isEmpty() ? QLatin1Char(',') : point.front();
}

PayerCsvRecord ToCsvRecord(const PayerEntry& p) {
  return {p.iban, p.naziv,      p.naslov,
          p.kraj, p.kodanamena, p.namen,
          p.ref1, p.ref2,       p.hasZnesek ? std::optional(p.znesek) : std::nullopt};
}

PayerEntry FromCsvRecord(const PayerCsvRecord& r) {
  PayerEntry p;
  p.iban = r.iban;
  p.naziv = r.naziv;
  p.naslov = r.naslov;
  p.kraj = r.kraj;
  p.kodanamena = r.kodanamena;
  p.namen = r.namen;
  p.ref1 = r.ref1;
  p.ref2 = r.ref2;
  p.hasZnesek = r.znesek.has_value();
  p.znesek = r.znesek.value_or(Money());
  return p;
}

QStringList ExportPayerLines(const QList<PayerEntry>& payers, QChar decimalSeparator) {
  QStringList lines;
  lines.reserve(payers.size() + 1);
  lines.append(QString::fromLatin1(kPayerCsvHeader));
  for (const PayerEntry& payer : payers)
    lines.append(FormatPayerCsvLine(ToCsvRecord(payer), decimalSeparator));
  return lines;
}

ImportOutcome ImportPayerLines(QSqlDatabase db, const QStringList& lines, QChar decimalSeparator) {
  ImportOutcome outcome;
  // One transaction keeps a large import fast; a refused line still keeps
  // the lines before it, as separate statements would.
  if (!db.transaction()) {
    outcome.error = EngineErrorText(db.lastError());
    return outcome;
  }
  QSqlQuery query(db);
  if (!PrepareInsertPayer(query)) {
    outcome.error = EngineErrorText(query.lastError());
    db.rollback();
    return outcome;
  }
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    QString amountProblem;
    const auto parsed = ParsePayerCsvLine(lines.at(i), decimalSeparator, &amountProblem);
    if (!std::holds_alternative<PayerCsvRecord>(parsed)) {
      outcome.skipped.append(lineNumber);
      if (!amountProblem.isEmpty()) outcome.reasons.append({lineNumber, amountProblem});
      continue;
    }
    const CheckedPayer checked = CheckPayer(FromCsvRecord(std::get<PayerCsvRecord>(parsed)));
    if (!checked.ok()) {
      outcome.skipped.append(lineNumber);
      outcome.reasons.append({lineNumber, checked.refusal});
      continue;
    }
    if (DbError error = RunInsertPayer(query, checked.payer)) {
      outcome.failedLine = lineNumber;
      outcome.error = error;
      break;
    }
    ++outcome.imported;
  }
  query.finish();
  if (!db.commit()) {
    // Nothing of this import reached the file.
    const QString commitError = EngineErrorText(db.lastError());
    db.rollback();
    outcome.imported = 0;
    if (!outcome.error) outcome.error = commitError;
  }
  return outcome;
}

QString ImportReport(const ImportOutcome& outcome) {
  QString text;
  if (outcome.error) {
    text = outcome.failedLine > 0 ? QStringLiteral(u"Uvoz se je ustavil v vrstici %1:\n%2\n\n")
                                        .arg(outcome.failedLine)
                                        .arg(*outcome.error)
                                  : QStringLiteral(u"Uvoz ni uspel:\n%1\n\n").arg(*outcome.error);
  }
  text += QStringLiteral(u"Uvoženih vrstic: %1").arg(outcome.imported);
  if (!outcome.skipped.isEmpty()) {
    // A long list is cut so the message still fits on the screen.
    constexpr qsizetype kShown = 30;
    QStringList numbers;
    for (qsizetype i = 0; i < outcome.skipped.size() && i < kShown; ++i)
      numbers.append(QString::number(outcome.skipped.at(i)));
    text += QStringLiteral(u"\nPreskočene vrstice: ") + numbers.join(QStringLiteral(", "));
    if (outcome.skipped.size() > kShown)
      text += QStringLiteral(u" … (skupaj %1)").arg(outcome.skipped.size());
  }
  // The reasons only for the first few, which is enough to see the pattern.
  constexpr qsizetype kExplained = 5;
  for (qsizetype i = 0; i < outcome.reasons.size() && i < kExplained; ++i) {
    const auto& [line, problem] = outcome.reasons.at(i);
    text += QStringLiteral(u"\nVrstica %1: %2").arg(line).arg(problem);
  }
  return text;
}

}  // namespace nalogar
