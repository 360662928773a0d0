/*
 * Stores and reads print jobs in the zgodovina table through the program connection. Targets are
 * kept as the names in one table that is read both ways. Times are kept as UTC text in ISO form
 * with milliseconds, so text order is time order. Every failure becomes the user's sentence
 * through EngineProblem.
 */
#include "platform/db/PrintHistory.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace nalogar {

namespace {

struct TargetName {
  HistoryTarget target;
  const char* name;
};
// One table serves both directions, so a target listed here is written and read back under the
// same name.
constexpr TargetName kTargetNames[] = {
    {HistoryTarget::Printer, "tiskalnik"},
    {HistoryTarget::Preview, "predogled"},
    {HistoryTarget::Pdf, "pdf"},
    {HistoryTarget::Png, "png"},
};

QString NameOf(HistoryTarget target) {
  for (const auto& [value, name] : kTargetNames) {
    if (value == target) return QString::fromLatin1(name);
  }
  return {};
}

// A name this program does not know (a later release's) reads as a preview:
// nothing is claimed about a printer or a file.
HistoryTarget TargetOf(const QString& text) {
  for (const auto& [value, name] : kTargetNames) {
    if (text == QLatin1String(name)) return value;
  }
  return HistoryTarget::Preview;
}

// Every stored time has the same UTC form and length, which lets the table compare and sort times
// as text.
QString TimeText(const QDateTime& when) { return when.toUTC().toString(Qt::ISODateWithMs); }

}  // namespace

DbError RecordJob(const HistoryJob& job, const QByteArray& orders) {
  QSqlQuery query(Database());
  if (!query.prepare(
          "insert into zgodovina (cas, obrazec, cilj, kam, listov, opis, zavrnjeno, nalogi) "
          "values (:cas, :obrazec, :cilj, :kam, :listov, :opis, :zavrnjeno, :nalogi)"))
    return EngineProblem(query.lastError());
  query.bindValue(":cas", TimeText(job.when));
  query.bindValue(":obrazec", job.form);
  query.bindValue(":cilj", NameOf(job.target));
  query.bindValue(":kam", job.place);
  query.bindValue(":listov", job.sheets);
  query.bindValue(":opis", job.description);
  query.bindValue(":zavrnjeno", job.refused);
  query.bindValue(":nalogi", orders);
  if (!query.exec()) return EngineProblem(query.lastError());
  return std::nullopt;
}

std::optional<std::vector<HistoryJob>> ReadHistory(DbError& error) {
  QSqlQuery query(Database());
  query.setForwardOnly(true);
  // The orders blob is left out; ReadJobOrders fetches it for one job. Jobs with the same time
  // come with the last inserted first, by id.
  if (!query.exec("select id, cas, obrazec, cilj, kam, listov, opis, zavrnjeno from zgodovina "
                  "order by cas desc, id desc")) {
    error = EngineProblem(query.lastError());
    return std::nullopt;
  }
  std::vector<HistoryJob> jobs;
  while (query.next()) {
    HistoryJob job;
    job.id = query.value(0).toLongLong();
    // The stored text ends in Z, so the time read back is in UTC.
    job.when = QDateTime::fromString(query.value(1).toString(), Qt::ISODateWithMs);
    job.form = query.value(2).toString();
    job.target = TargetOf(query.value(3).toString());
    job.place = query.value(4).toString();
    job.sheets = query.value(5).toInt();
    job.description = query.value(6).toString();
    job.refused = query.value(7).toString();
    jobs.push_back(std::move(job));
  }
  return jobs;
}

std::optional<QByteArray> ReadJobOrders(qint64 id, DbError& error) {
  QSqlQuery query(Database());
  if (!query.prepare("select nalogi from zgodovina where id = :id")) {
    error = EngineProblem(query.lastError());
    return std::nullopt;
  }
  query.bindValue(":id", id);
  if (!query.exec()) {
    error = EngineProblem(query.lastError());
    return std::nullopt;
  }
  // A job removed in the meantime, for instance by ForgetJobsBefore, finds no row.
  if (!query.next()) {
    error = QStringLiteral(u"Tega posla ni več v zgodovini tiskanja.");
    return std::nullopt;
  }
  return query.value(0).toByteArray();
}

DbError ForgetJobsBefore(const QDateTime& before, int* removed) {
  QSqlQuery query(Database());
  if (!query.prepare("delete from zgodovina where cas < :pred"))
    return EngineProblem(query.lastError());
  // Compared as text: a job stored a millisecond before `before` sorts lower and is removed, while
  // one at exactly that time stays.
  query.bindValue(":pred", TimeText(before));
  if (!query.exec()) return EngineProblem(query.lastError());
  // The count is optional; numRowsAffected gives the number of deleted rows.
  if (removed) *removed = query.numRowsAffected();
  return std::nullopt;
}

}  // namespace nalogar
