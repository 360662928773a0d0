#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "platform/DataFolder.h"
#include "platform/db/PrintHistory.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace nalogar {

namespace {

DbError Exec(QSqlQuery& query, const char* sql) {
  if (!query.exec(QString::fromLatin1(sql))) return EngineProblem(query.lastError());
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
  if (!control.exec("SAVEPOINT schema_step")) return EngineProblem(control.lastError());
  DbError error = step();
  if (!error && !control.exec("RELEASE schema_step")) error = EngineProblem(control.lastError());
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
    if (!query.exec("select id, iban from placniki")) return EngineProblem(query.lastError());
    while (query.next()) rows.push_back({query.value(0).toLongLong(), query.value(1).toString()});
  }
  QSqlQuery update(db);
  if (!update.prepare("update placniki set iban=:iban where id=:id"))
    return EngineProblem(update.lastError());
  for (const Row& row : rows) {
    if (row.iban.size() != 19 || row.iban.left(4).toUpper() != QLatin1String("SI56")) continue;
    update.bindValue(":iban", row.iban.right(15));
    update.bindValue(":id", row.id);
    if (!update.exec()) return EngineProblem(update.lastError());
  }
  // The amount is an exact count of ten-thousandths of a euro.
  return ExecAll(
      db, {"alter table placniki add column znesek INTEGER", "update razno set verzija = 3"});
}

// Version 4 keeps a history of what was printed.
DbError UpgradeFrom3(QSqlDatabase db) {
  return ExecAll(db, {kCreateHistoryTable, kCreateHistoryIndex, "update razno set verzija = 4"});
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

namespace {

QStringList ColumnsOf(QSqlDatabase db, const char* table) {
  const QSqlRecord record = db.record(QString::fromLatin1(table));
  QStringList names;
  for (int i = 0; i < record.count(); ++i) names << record.fieldName(i).toLower();
  return names;
}

// The version the tables show: 4 with the print history, 3 with the
// payer's amount, 2 with the purpose and reference, 0 otherwise (versions 0
// and 1 have the same tables).
int VersionOfColumns(QSqlDatabase db) {
  if (db.tables().contains(QLatin1String(kHistoryTable), Qt::CaseInsensitive)) return 4;
  const QStringList columns = ColumnsOf(db, "placniki");
  const auto has = [&](std::initializer_list<const char*> names) {
    return std::all_of(names.begin(), names.end(),
                       [&](const char* name) { return columns.contains(QLatin1String(name)); });
  };
  if (!has({"kodanamena", "namen", "ref1", "ref2"})) return 0;
  return has({"znesek"}) ? 3 : 2;
}

struct StoredVersion {
  int row = -1;  // the highest whole number in `razno`; -1 when it holds none
  DbError error;
};

StoredVersion ReadVersionRow(QSqlDatabase db) {
  StoredVersion stored;
  QSqlQuery query(db);
  if (!query.exec("select verzija from razno")) {
    stored.error = EngineProblem(query.lastError());
    return stored;
  }
  // No row, a null or a text that is no number tell nothing.
  while (query.next()) {
    bool ok = false;
    const int version = query.value(0).toString().trimmed().toInt(&ok);
    if (ok) stored.row = std::max(stored.row, version);
  }
  return stored;
}

}  // namespace

SchemaResult UpgradeSchema(QSqlDatabase db) {
  SchemaResult result;
  const StoredVersion stored = ReadVersionRow(db);
  if (stored.error) {
    result.error = stored.error;
    return result;
  }
  // Never lower: the steps below a version the columns already show have run.
  result.version = std::max(stored.row, VersionOfColumns(db));
  using Step = DbError (*)(QSqlDatabase);
  static constexpr Step kSteps[] = {UpgradeFrom0, UpgradeFrom1, UpgradeFrom2, UpgradeFrom3};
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
  SchemaResult result;
  if (!db.transaction()) {
    result.error = EngineProblem(db.lastError());
    return result;
  }
  if (DbError error = CreateTables(db))
    result.error = error;
  else
    result = UpgradeSchema(db);
  if (!result.error && !db.commit()) result.error = EngineProblem(db.lastError());
  if (result.error) {
    db.rollback();
    result.version = 0;
  }
  return result;
}

enum class FileState { Ours, Empty, Damaged, Foreign };

struct Inspection {
  FileState state = FileState::Ours;
  QString detail;  // what is wrong, for a damaged or foreign file
};

// The tables and columns every version has.
struct BaseTable {
  const char* name;
  std::vector<const char*> columns;
};
const BaseTable kBaseTables[] = {
    {"racuni", {"id", "iban", "naziv", "naslov", "kraj", "bic"}},
    {"placniki", {"id", "iban", "naziv", "naslov", "kraj"}},
    {"razno", {"verzija"}},
};

// The engine's findings about a damaged file are for the log; the message
// says what it means.
Inspection Damaged(const QString& engineText) {
  WriteLog(QStringLiteral(u"Pregled datoteke s podatki: ") + engineText);
  return {FileState::Damaged, {}};
}

// A quick look before anything is written: the engine's check of the file's
// pages, then the tables. Reads only.
Inspection InspectFile(QSqlDatabase db) {
  QSqlQuery query(db);
  if (!query.exec("PRAGMA quick_check")) return Damaged(query.lastError().text().trimmed());
  QStringList findings;  // the first few are enough to tell the kind of damage
  while (query.next() && findings.size() < 4) {
    const QString line = query.value(0).toString();
    if (line != QLatin1String("ok")) findings << line;
  }
  if (!findings.isEmpty()) return Damaged(findings.join(QStringLiteral("; ")));
  if (!query.exec("select count(*) from sqlite_master") || !query.next())
    return Damaged(query.lastError().text().trimmed());
  // An interrupted first start leaves a file without a single table.
  if (query.value(0).toInt() == 0) return {FileState::Empty, {}};
  const QStringList tables = db.tables();
  for (const auto& [table, columns] : kBaseTables) {
    if (!tables.contains(QLatin1String(table), Qt::CaseInsensitive))
      return {FileState::Foreign,
              QStringLiteral(u"manjka tabela \"%1\"").arg(QLatin1String(table))};
    const QStringList present = ColumnsOf(db, table);
    for (const char* column : columns) {
      if (!present.contains(QLatin1String(column))) {
        return {FileState::Foreign, QStringLiteral(u"v tabeli \"%1\" manjka stolpec \"%2\"")
                                        .arg(QLatin1String(table), QLatin1String(column))};
      }
    }
  }
  return {};
}

// "What is wrong:", the file's path, and what the program does about it.
QString FileMessage(const QString& what, const QString& path, const QString& detail = {}) {
  QString text = QStringLiteral("%1\n%2\n\n").arg(what, QDir::toNativeSeparators(path));
  text += QStringLiteral(
      u"Program datoteke ne bo spreminjal; plačnikov in računov v tem zagonu ni mogoče "
      u"uporabljati.");
  if (!detail.isEmpty()) text += QStringLiteral("\n(%1)").arg(detail);
  return text;
}

SchemaResult Refuse(const QString& message, int version = 0) {
  CloseDatabase();
  SchemaResult result;
  result.version = version;
  result.error = message;
  return result;
}

// Whether a change to the file would go through. The engine opens a file
// that the user may not write (or whose folder takes no journal) for
// reading only without a word; a change made here and rolled back shows it.
bool Writable(QSqlDatabase db) {
  const auto readOnly = [](const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == 8 || code == 14;  // read only; cannot open (the journal)
  };
  QSqlQuery query(db);
  if (!query.exec("BEGIN IMMEDIATE")) return !readOnly(query.lastError());
  const bool wrote = query.exec("CREATE TABLE nalogar_poskus_pisanja (x)");
  const QSqlError error = query.lastError();
  query.exec("ROLLBACK");
  return wrote || !readOnly(error);
}

// Opens an existing file of ours the way its version allows and upgrades it.
SchemaResult UseExistingFile(const QString& path) {
  QSqlDatabase db = Database();
  const StoredVersion stored = ReadVersionRow(db);
  if (stored.error)
    return Refuse(FileMessage(u"Datoteke s podatki ni mogoče brati:"_qs, path, *stored.error));
  if (stored.row <= kSchemaVersion && !Writable(db)) {
    // Read, never written: the registers can be used for printing.
    const int version = std::max(stored.row, VersionOfColumns(db));
    // The registers are read as they are from version 3 on; what later
    // versions add (the print history) is only missed.
    if (version < kRegistersVersion) {
      return Refuse(FileMessage(
          QStringLiteral(u"Datoteke s podatki ni mogoče posodobiti z različice %1 na %2, ker je "
                         u"samo za branje:")
              .arg(version)
              .arg(kSchemaVersion),
          path));
    }
    SchemaResult result;
    result.version = version;
    result.readOnly = true;
    result.warning =
        QStringLiteral(
            u"Datoteko s podatki je mogoče brati, ne pa spreminjati (je samo za branje):\n%1\n\n"
            u"Plačnike in račune lahko izbirate in tiskate, dodajati, spreminjati ali brisati pa "
            u"jih ni mogoče, dokler datoteka ne dovoli pisanja.")
            .arg(QDir::toNativeSeparators(path));
    return result;
  }
  if (stored.row > kSchemaVersion) {
    // Read for printing, never written: this program does not know its tables.
    if (DbError error = OpenDatabase(path, OpenMode::ReadOnly))
      return Refuse(FileMessage(u"Datoteke s podatki ni mogoče odpreti:"_qs, path, *error));
    SchemaResult result;
    result.version = stored.row;
    result.readOnly = true;
    result.warning = QStringLiteral(
                         u"Datoteka s podatki je iz novejše različice programa (različica podatkov "
                         u"%1):\n%2\n\nProgram jo bo samo bral: plačnikov in računov ni mogoče "
                         u"spreminjati, dokler ne namestite novejše različice programa.")
                         .arg(stored.row)
                         .arg(QDir::toNativeSeparators(path));
    return result;
  }
  const SchemaResult result = UpgradeSchema(db);
  if (result.error) {
    return Refuse(
        FileMessage(
            QStringLiteral(u"Datoteke s podatki ni bilo mogoče posodobiti z različice %1 na %2:")
                .arg(result.version)
                .arg(kSchemaVersion),
            path, *result.error),
        result.version);
  }
  return result;
}

}  // namespace

SchemaResult PrepareDatabase(const QString& path) {
  const bool isNew = !QFile::exists(path);
  if (isNew) {
    if (DbError error = CreateDatabaseFile(path))
      return Refuse(FileMessage(u"Datoteke s podatki ni mogoče ustvariti:"_qs, path, *error));
  }
  SchemaResult result;
  if (DbError error = OpenDatabase(path)) {
    result = Refuse(FileMessage(u"Datoteke s podatki ni mogoče odpreti:"_qs, path, *error));
  } else {
    const Inspection inspection = InspectFile(Database());
    switch (inspection.state) {
      case FileState::Damaged:
        result =
            Refuse(FileMessage(u"Datoteka s podatki je poškodovana ali pa sploh ni baza "
                               u"podatkov:"_qs,
                               path, inspection.detail));
        break;
      case FileState::Foreign:
        result = Refuse(FileMessage(u"Datoteka s podatki ni datoteka programa Nalogar:"_qs, path,
                                    inspection.detail));
        break;
      case FileState::Empty:
        result = MakeNewDatabase(Database());
        if (result.error) {
          result = Refuse(FileMessage(u"Datoteke s podatki ni bilo mogoče pripraviti:"_qs, path,
                                      *result.error));
        }
        break;
      case FileState::Ours:
        result = UseExistingFile(path);
        break;
    }
  }
  if (result.error && isNew) QFile::remove(path);
  return result;
}

}  // namespace nalogar
