#include "registers/PayerCsvTransfer.h"

#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

#include "registers/CsvFiles.h"
#include "registers/RegisterStore.h"

namespace nalogar {

namespace {

// What becomes of one line of the file: a payer to store (with the texts
// that were cut), or why the line is left out.
struct LineResult {
  std::optional<PayerEntry> payer;
  QString skipped;
  QStringList cut;
};

LineResult Skip(const QString& why) { return {std::nullopt, why, {}}; }

LineResult ReadPayerLine(QByteArrayView bytes, bool tooLong, CsvEncoding encoding,
                         QChar decimalSeparator) {
  if (tooLong)
    return Skip(QStringLiteral(u"je daljša od %1 MB.").arg(kMaxCsvLineBytes / (1024 * 1024)));
  const CsvLineText line = DecodeCsvLine(bytes, encoding);
  if (!line.problem.isEmpty()) return Skip(line.problem);
  QString problem;
  const auto parsed = ParsePayerCsvLine(line.text, decimalSeparator, &problem);
  if (!std::holds_alternative<PayerCsvRecord>(parsed)) return Skip(problem);
  const CheckedPayer checked = CheckPayer(FromCsvRecord(std::get<PayerCsvRecord>(parsed)));
  if (!checked.ok()) return Skip(checked.refusal);
  PayerColumnFit fit = FitPayerColumns(checked.payer);
  if (!fit.ok()) return Skip(fit.refusal);
  // Nobody could tell such a payer from another (a line of separators alone).
  if (fit.payer.iban.isEmpty() && fit.payer.naziv.trimmed().isEmpty())
    return Skip(QStringLiteral(u"nima ne naziva ne IBAN-a."));
  return {std::move(fit.payer), {}, fit.cut};
}

// The second reading of the file: every line after the header into the
// open transaction.
class LineImport {
 public:
  LineImport(QSqlQuery& query, CsvEncoding encoding, QChar decimalSeparator, ImportOutcome& outcome)
      : m_query(query), m_encoding(encoding), m_separator(decimalSeparator), m_outcome(outcome) {}

  void operator()(QByteArrayView bytes, bool tooLong) {
    if (failed()) return;
    ++m_line;
    if (m_line == 1) return;  // the header, whatever it holds
    const LineResult result = ReadPayerLine(bytes, tooLong, m_encoding, m_separator);
    if (!result.payer) {
      ++m_outcome.skipped;
      Note(result.skipped, false);
      return;
    }
    if (!RunInsertPayer(m_query, *result.payer)) {
      m_outcome.dbError = m_query.lastError();
      m_outcome.failedLine = m_line;
      return;
    }
    ++m_outcome.imported;
    if (!result.cut.isEmpty()) {
      ++m_outcome.shortened;
      Note(result.cut.join(QStringLiteral(", ")), true);
    }
  }

  bool failed() const { return m_outcome.dbError.has_value(); }

 private:
  void Note(const QString& text, bool stored) {
    if (m_outcome.notes.size() < kListedImportNotes) m_outcome.notes.append({m_line, text, stored});
  }

  QSqlQuery& m_query;
  const CsvEncoding m_encoding;
  const QChar m_separator;
  ImportOutcome& m_outcome;
  int m_line = 0;
};

// The first reading: the byte-order mark, or, without one, the lines' vote
// on the encoding (a mark of size 0). Nothing when the reading was stopped.
std::optional<CsvMark> FileEncoding(const QString& path, qint64 size,
                                    const ImportProgress& progress, ImportOutcome& outcome) {
  std::optional<CsvMark> mark;
  bool first = true;
  bool stopped = false;
  CsvEncodingVote vote;
  CsvLineSplitter lines(CsvEncoding::Windows1250, kMaxCsvLineBytes);
  const auto count = [&vote](QByteArrayView line, bool) { vote.Add(line); };
  qint64 done = 0;
  outcome.fileError = ReadFileInPieces(path, [&](QByteArrayView piece) {
    if (first) {
      first = false;
      mark = FindCsvMark(piece);
      if (mark) return false;
    }
    lines.Feed(piece, count);
    done += piece.size();
    stopped = progress && !progress(done, 2 * size);
    return !stopped;
  });
  if (outcome.fileError || stopped) {
    outcome.cancelled = stopped;
    return std::nullopt;
  }
  lines.Finish(count);
  return mark ? *mark : CsvMark{vote.Result(), 0};
}

QChar& SeparatorOverride() {
  static QChar separator;
  return separator;
}

}  // namespace

QChar LocaleDecimalSeparator() {
  if (!SeparatorOverride().isNull()) return SeparatorOverride();
  const QString point = QLocale::system().decimalPoint();
  return point.isEmpty() ? QLatin1Char(',') : point.front();
}

void SetLocaleDecimalSeparator(QChar separator) { SeparatorOverride() = separator; }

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

ImportOutcome ImportPayerFile(QSqlDatabase db, const QString& path, QChar decimalSeparator,
                              const ImportProgress& progress) {
  ImportOutcome outcome;
  const qint64 size = QFileInfo(path).size();
  const std::optional<CsvMark> encoding = FileEncoding(path, size, progress, outcome);
  if (!encoding) return outcome;
  outcome.encoding = encoding->encoding;
  // A file without a mark has been read once already.
  const bool marked = encoding->size > 0;
  const qint64 total = marked ? size : 2 * size;
  qint64 done = marked ? 0 : size;

  // One transaction: a large import is fast, and whatever ends it early
  // leaves the register as it was.
  if (!db.transaction()) {
    outcome.dbError = db.lastError();
    return outcome;
  }
  {
    QSqlQuery query(db);
    if (!PrepareInsertPayer(query)) {
      outcome.dbError = query.lastError();
    } else {
      LineImport import(query, encoding->encoding, decimalSeparator, outcome);
      const CsvLineSplitter::Sink sink = [&import](QByteArrayView line, bool tooLong) {
        import(line, tooLong);
      };
      CsvLineSplitter lines(encoding->encoding, kMaxCsvLineBytes);
      qsizetype mark = encoding->size;  // the mark's bytes are no line's
      outcome.fileError = ReadFileInPieces(path, [&](QByteArrayView piece) {
        done += piece.size();
        const qsizetype skipped = std::min(mark, piece.size());
        mark -= skipped;
        lines.Feed(piece.sliced(skipped), sink);
        outcome.cancelled = progress && !progress(done, total);
        return !import.failed() && !outcome.cancelled;
      });
      if (!outcome.fileError && !import.failed() && !outcome.cancelled) {
        lines.Finish(sink);
        outcome.cancelled = progress && !progress(total, total);
      }
    }
  }
  const bool ended = outcome.fileError || outcome.dbError || outcome.cancelled;
  if (ended || !db.commit()) {
    if (!ended) outcome.dbError = db.lastError();
    db.rollback();
    outcome.imported = 0;
  }
  return outcome;
}

QString ImportReport(const ImportOutcome& outcome) {
  const QString nothing = QStringLiteral(u"Nič ni bilo uvoženo");
  if (outcome.fileError) return QStringLiteral(u"%1\n\n%2.").arg(*outcome.fileError, nothing);
  if (outcome.cancelled) return QStringLiteral(u"Uvoz je preklican. %1.").arg(nothing);
  if (outcome.dbError) {
    const QString problem = EngineErrorText(*outcome.dbError);
    if (outcome.failedLine > 0)
      return QStringLiteral(
                 u"Uvoz se je ustavil v vrstici %1:\n%2\n\n%3, tudi vrstice pred njo "
                 u"ne: uvoz se shrani le v celoti.")
          .arg(QString::number(outcome.failedLine), problem, nothing);
    return QStringLiteral(u"Uvoz ni uspel:\n%1\n\n%2: uvoz se shrani le v celoti.")
        .arg(problem, nothing);
  }
  QString text = QStringLiteral(u"Uvoženih vrstic: %1").arg(outcome.imported);
  if (outcome.skipped > 0) text += QStringLiteral(u"\nPreskočenih vrstic: %1").arg(outcome.skipped);
  if (outcome.shortened > 0)
    text += QStringLiteral(u"\nVrstic s skrajšanim besedilom: %1").arg(outcome.shortened);
  if (outcome.notes.isEmpty()) return text;
  text += u'\n';
  for (const ImportNote& note : outcome.notes) {
    text += note.stored
                ? QStringLiteral(
                      u"\nVrstica %1 je uvožena, besedilo je skrajšano na %2 "
                      u"znakov: %3.")
                      .arg(QString::number(note.line), QString::number(kPayerTextColumn), note.text)
                : QStringLiteral(u"\nVrstica %1 ni uvožena: %2")
                      .arg(QString::number(note.line), note.text);
  }
  const int noted = outcome.skipped + outcome.shortened;
  if (noted > outcome.notes.size())
    text += QStringLiteral(u"\n(Naštetih je prvih %1 od %2 vrstic.)")
                .arg(outcome.notes.size())
                .arg(noted);
  return text;
}

}  // namespace nalogar
