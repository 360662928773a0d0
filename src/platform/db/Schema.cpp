#include "platform/db/Schema.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <vector>

namespace nalogar {

namespace {

DbError Exec(QSqlQuery& query, const char* sql) {
  if (!query.exec(QString::fromLatin1(sql))) return EngineErrorText(query.lastError());
  return std::nullopt;
}

DbError ExecAll(QSqlDatabase db, std::initializer_list<const char*> statements) {
  QSqlQuery query(db);
  for (const char* sql : statements) {
    if (DbError error = Exec(query, sql)) return error;
  }
  return std::nullopt;
}

// Runs one step inside a transaction: all of it takes effect, or none. A
// savepoint is a transaction of its own when none is open, and nests inside
// one that is, which lets a new file be made in a single write to disk.
DbError InTransaction(QSqlDatabase db, const std::function<DbError()>& step) {
  QSqlQuery control(db);
  if (!control.exec("SAVEPOINT schema_step")) return EngineErrorText(control.lastError());
  DbError error = step();
  if (!error && !control.exec("RELEASE schema_step")) error = EngineErrorText(control.lastError());
  if (error) {
    control.exec("ROLLBACK TO schema_step");
    control.exec("RELEASE schema_step");
  }
  return error;
}

DbError UpgradeFrom0(QSqlDatabase db) {
  return ExecAll(db, {"delete from razno", "insert into razno (verzija) values (1)"});
}

DbError UpgradeFrom1(QSqlDatabase db) {
  return ExecAll(
      db, {"alter table placniki add column kodanamena VARCHAR(4)",
           "alter table placniki add column namen VARCHAR(50)",
           "alter table placniki add column ref1 VARCHAR(4)",
           "alter table placniki add column ref2 VARCHAR(30)", "update razno set verzija = 2"});
}

// Version 2 kept payer accounts with their "SI56" prefix; from version 3 on
// they hold the 15 digits alone.
DbError UpgradeFrom2(QSqlDatabase db) {
  struct Row {
    qint64 id;
    QString iban;
  };
  std::vector<Row> rows;
  {
    QSqlQuery query(db);
    if (!query.exec("select id, iban from placniki")) return EngineErrorText(query.lastError());
    while (query.next()) rows.push_back({query.value(0).toLongLong(), query.value(1).toString()});
  }
  QSqlQuery update(db);
  if (!update.prepare("update placniki set iban=:iban where id=:id"))
    return EngineErrorText(update.lastError());
  for (const Row& row : rows) {
    if (row.iban.size() != 19 || row.iban.left(4).toUpper() != QLatin1String("SI56")) continue;
    update.bindValue(":iban", row.iban.right(15));
    update.bindValue(":id", row.id);
    if (!update.exec()) return EngineErrorText(update.lastError());
  }
  // The amount is an exact count of ten-thousandths of a euro.
  return ExecAll(
      db, {"alter table placniki add column znesek INTEGER", "update razno set verzija = 3"});
}

}  // namespace

DbError CreateTables(QSqlDatabase db) {
  return InTransaction(db, [&] {
    return ExecAll(
        db, {"CREATE TABLE racuni (id INTEGER PRIMARY KEY AUTOINCREMENT, "
             "iban VARCHAR(19), naziv VARCHAR(50), naslov VARCHAR(50), "
             "kraj VARCHAR(50), bic VARCHAR(11))",
             "CREATE TABLE placniki (id INTEGER PRIMARY KEY AUTOINCREMENT, "
             "iban VARCHAR(19), naziv VARCHAR(50), naslov VARCHAR(50), "
             "kraj VARCHAR(50))",
             "CREATE TABLE razno (verzija SMALLINT)", "insert into razno (verzija) values (0)"});
  });
}

SchemaResult UpgradeSchema(QSqlDatabase db) {
  SchemaResult result;
  {
    QSqlQuery query(db);
    if (!query.exec("select verzija from razno")) {
      result.error = EngineErrorText(query.lastError());
      return result;
    }
    // No row, or a null value, counts as version 0.
    if (query.next()) result.version = query.value(0).toInt();
  }
  using Step = DbError (*)(QSqlDatabase);
  static constexpr Step kSteps[] = {UpgradeFrom0, UpgradeFrom1, UpgradeFrom2};
  while (result.version >= 0 && result.version < kSchemaVersion) {
    const Step step = kSteps[result.version];
    if ((result.error = InTransaction(db, [&] { return step(db); }))) return result;
    ++result.version;
  }
  return result;
}

namespace {

// A new file gets its tables and every upgrade in one transaction.
SchemaResult MakeNewDatabase(QSqlDatabase db) {
  if (!db.transaction()) return {0, EngineErrorText(db.lastError())};
  SchemaResult result;
  if (DbError error = CreateTables(db))
    result.error = error;
  else
    result = UpgradeSchema(db);
  if (!result.error && !db.commit()) result.error = EngineErrorText(db.lastError());
  if (result.error) {
    db.rollback();
    result.version = 0;
  }
  return result;
}

}  // namespace

SchemaResult PrepareDatabase(const QString& path) {
  const bool isNew = !QFile::exists(path);
  if (isNew) {
    if (DbError error = CreateDatabaseFile(path)) return {0, error};
  }
  SchemaResult result;
  result.error = OpenDatabase(path);
  if (!result.error) result = isNew ? MakeNewDatabase(Database()) : UpgradeSchema(Database());
  if (result.error && isNew) {
    CloseDatabase();
    QFile::remove(path);
  }
  return result;
}

}  // namespace nalogar
