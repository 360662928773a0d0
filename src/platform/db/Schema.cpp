#include "platform/db/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A failed statement: what the user is told, and whether another program's
// lock was all that stood in the way.
struct Failure {
  QString text;
  bool busy = false;
};
using StepError = std::optional<Failure>;

StepError Fail(const QSqlError& error) { return Failure{EngineProblem(error), IsBusy(error)}; }

StepError Exec(QSqlQuery& query, const char* sql) {
  if (!query.exec(QString::fromLatin1(sql))) return Fail(query.lastError());
  return std::nullopt;
}

StepError ExecAll(QSqlDatabase db, std::initializer_list<const char*> statements) {
  QSqlQuery query(db);
  for (const char* sql : statements) {
    if (StepError error = Exec(query, sql)) return error;
  }
  return std::nullopt;
}

// Runs one step inside a transaction: all of it takes effect, or none. A
// savepoint is a transaction of its own when none is open, and nests inside
// one that is, which lets a new file be made in a single write to disk.
StepError InTransaction(QSqlDatabase db, const std::function<StepError()>& step) {
  QSqlQuery control(db);
  if (!control.exec("SAVEPOINT schema_step")) return Fail(control.lastError());
  StepError error = step();
  if (!error && !control.exec("RELEASE schema_step")) error = Fail(control.lastError());
  if (error) {
    control.exec("ROLLBACK TO schema_step");
    control.exec("RELEASE schema_step");
  }
  return error;
}

void SetFailure(SchemaResult& result, const Failure& failure) {
  result.error = failure.text;
  result.failure = failure.busy ? SchemaFailure::Busy : SchemaFailure::Refused;
}

StepError UpgradeFrom0(QSqlDatabase db) {
  return ExecAll(db, {"delete from razno", "insert into razno (verzija) values (1)"});
}

StepError UpgradeFrom1(QSqlDatabase db) {
  return ExecAll(
      db, {"alter table placniki add column kodanamena VARCHAR(4)",
           "alter table placniki add column namen VARCHAR(50)",
           "alter table placniki add column ref1 VARCHAR(4)",
           "alter table placniki add column ref2 VARCHAR(30)", "update razno set verzija = 2"});
}

// Version 2 kept payer accounts with their "SI56" prefix; from version 3 on
// they hold the 15 digits alone.
StepError UpgradeFrom2(QSqlDatabase db) {
  struct Row {
    qint64 id;
    QString iban;
  };
  std::vector<Row> rows;
  {
    QSqlQuery query(db);
    if (!query.exec("select id, iban from placniki")) return Fail(query.lastError());
    while (query.next()) rows.push_back({query.value(0).toLongLong(), query.value(1).toString()});
  }
  QSqlQuery update(db);
  if (!update.prepare("update placniki set iban=:iban where id=:id"))
    return Fail(update.lastError());
  for (const Row& row : rows) {
    if (row.iban.size() != 19 || row.iban.left(4).toUpper() != QLatin1String("SI56")) continue;
    update.bindValue(":iban", row.iban.right(15));
    update.bindValue(":id", row.id);
    if (!update.exec()) return Fail(update.lastError());
  }
  // The amount is an exact count of ten-thousandths of a euro.
  return ExecAll(
      db, {"alter table placniki add column znesek INTEGER", "update razno set verzija = 3"});
}

// Version 4 keeps a history of what was printed.
StepError UpgradeFrom3(QSqlDatabase db) {
  return ExecAll(db, {kCreateHistoryTable, kCreateHistoryIndex, "update razno set verzija = 4"});
}

StepError MakeTables(QSqlDatabase db) {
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

// Takes the file from `version` up to kSchemaVersion, a step at a time.
SchemaResult UpgradeFrom(QSqlDatabase db, int version) {
  SchemaResult result;
  result.version = version;
  using Step = StepError (*)(QSqlDatabase);
  static constexpr Step kSteps[] = {UpgradeFrom0, UpgradeFrom1, UpgradeFrom2, UpgradeFrom3};
  while (result.version >= 0 && result.version < kSchemaVersion) {
    const Step step = kSteps[result.version];
    if (StepError error = InTransaction(db, [&] { return step(db); })) {
      SetFailure(result, *error);
      return result;
    }
    ++result.version;
  }
  return result;
}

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
  StepError error;
};

StoredVersion ReadVersionRow(QSqlDatabase db) {
  StoredVersion stored;
  QSqlQuery query(db);
  if (!query.exec("select verzija from razno")) {
    stored.error = Fail(query.lastError());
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

DbError CreateTables(QSqlDatabase db) {
  if (StepError error = MakeTables(db)) return error->text;
  return std::nullopt;
}

SchemaResult UpgradeSchema(QSqlDatabase db) {
  const StoredVersion stored = ReadVersionRow(db);
  if (stored.error) {
    SchemaResult result;
    SetFailure(result, *stored.error);
    return result;
  }
  // Never lower: the steps below a version the columns already show have run.
  return UpgradeFrom(db, std::max(stored.row, VersionOfColumns(db)));
}

namespace {

// A new file gets its tables and every upgrade in one transaction.
SchemaResult MakeNewDatabase(QSqlDatabase db) {
  SchemaResult result;
  if (!db.transaction()) {
    SetFailure(result, *Fail(db.lastError()));
    return result;
  }
  if (StepError error = MakeTables(db))
    SetFailure(result, *error);
  else
    result = UpgradeFrom(db, 0);
  if (!result.error && !db.commit()) SetFailure(result, *Fail(db.lastError()));
  if (result.error) {
    db.rollback();
    result.version = 0;
  }
  return result;
}

enum class FileState { Ours, Empty, Damaged, Foreign, Unreadable, Busy };

// What one look at the file found, all of it read in one read transaction,
// so a program that starts writing halfway cannot make it look damaged.
struct Inspection {
  FileState state = FileState::Ours;
  QString detail;          // what is wrong, for a damaged, foreign or unreadable file
  int storedVersion = -1;  // the version row of a file of ours (-1: none)
  int columnsVersion = 0;  // the version its tables show

  int version() const { return std::max(storedVersion, columnsVersion); }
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

// The engine's findings are for the log; the message says what they mean.
Inspection Finding(FileState state, const QString& engineText) {
  WriteLog(QStringLiteral(u"Pregled datoteke s podatki: ") + engineText);
  return {state, {}};
}

// A read that failed: another program's lock, or damage.
Inspection ReadFailed(const QSqlError& error) {
  return Finding(IsBusy(error) ? FileState::Busy : FileState::Damaged, error.text().trimmed());
}

// The engine's check of the file's pages, then the tables and the version.
// Reads only.
Inspection InspectTables(QSqlDatabase db) {
  QSqlQuery query(db);
  if (!query.exec("PRAGMA quick_check")) return ReadFailed(query.lastError());
  QStringList findings;  // the first few are enough to tell the kind of damage
  while (query.next() && findings.size() < 4) {
    const QString line = query.value(0).toString();
    if (line != QLatin1String("ok")) findings << line;
  }
  if (!findings.isEmpty()) return Finding(FileState::Damaged, findings.join(QStringLiteral("; ")));
  if (!query.exec("select count(*) from sqlite_master") || !query.next())
    return ReadFailed(query.lastError());
  // An interrupted first start leaves a file without a single table.
  if (query.value(0).toInt() == 0) return {FileState::Empty, {}};
  query.finish();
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
  Inspection inspection;
  const StoredVersion stored = ReadVersionRow(db);
  if (stored.error) {
    if (stored.error->busy) return {FileState::Busy, {}};
    return {FileState::Unreadable, stored.error->text};
  }
  inspection.storedVersion = stored.row;
  inspection.columnsVersion = VersionOfColumns(db);
  return inspection;
}

// A quick look before anything is written.
Inspection InspectFile(QSqlDatabase db) {
  // The read transaction holds the engine's shared lock from the first
  // read to the last.
  if (!db.transaction()) return ReadFailed(db.lastError());
  const Inspection inspection = InspectTables(db);
  db.rollback();
  return inspection;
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
  result.failure = SchemaFailure::Refused;
  return result;
}

// Another program writes to the file: it is sound, and left as it is.
SchemaResult RefuseBusy(const QString& path) {
  SchemaResult result = Refuse(
      QStringLiteral(u"Datoteko s podatki uporablja drug program, zato je ni bilo mogoče odpreti "
                     u"niti po %1 sekundah čakanja:\n%2\n\nPodatki v njej so nedotaknjeni; "
                     u"poskusite znova, ko drug program konča delo z njo.")
          .arg(kBusyTimeoutMs / 1000)
          .arg(QDir::toNativeSeparators(path)));
  result.failure = SchemaFailure::Busy;
  return result;
}

enum class Writability { Yes, No, Busy };

// Whether a change to the file would go through. The engine opens a file
// that the user may not write (or whose folder takes no journal) for
// reading only without a word; a change made here and rolled back shows it.
Writability Writable(QSqlDatabase db) {
  const auto readOnly = [](const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == 8 || code == 14;  // read only; cannot open (the journal)
  };
  QSqlQuery query(db);
  if (!query.exec("BEGIN IMMEDIATE")) {
    const QSqlError error = query.lastError();
    if (IsBusy(error)) return Writability::Busy;
    return readOnly(error) ? Writability::No : Writability::Yes;
  }
  const bool wrote = query.exec("CREATE TABLE nalogar_poskus_pisanja (x)");
  const QSqlError error = query.lastError();
  query.exec("ROLLBACK");
  return wrote || !readOnly(error) ? Writability::Yes : Writability::No;
}

// Opens an existing file of ours the way its version allows and upgrades it.
// No handle of the connection is kept here: a refusal closes it.
SchemaResult UseExistingFile(const QString& path, const Inspection& inspection) {
  const int version = inspection.version();
  if (inspection.storedVersion > kSchemaVersion) {
    // Read for printing, never written: this program does not know its tables.
    if (DbError error = OpenDatabase(path, OpenMode::ReadOnly))
      return Refuse(FileMessage(u"Datoteke s podatki ni mogoče odpreti:"_qs, path, *error));
    SchemaResult result;
    result.version = inspection.storedVersion;
    result.readOnly = true;
    result.warning = QStringLiteral(
                         u"Datoteka s podatki je iz novejše različice programa (različica podatkov "
                         u"%1):\n%2\n\nProgram jo bo samo bral: plačnikov in računov ni mogoče "
                         u"spreminjati, dokler ne namestite novejše različice programa.")
                         .arg(inspection.storedVersion)
                         .arg(QDir::toNativeSeparators(path));
    return result;
  }
  switch (Writable(Database())) {
    case Writability::Busy:
      // Someone writes to it, so it can be written; only an upgrade has to
      // wait for them.
      if (version < kSchemaVersion) return RefuseBusy(path);
      break;
    case Writability::No: {
      // Read, never written: the registers can be used for printing. They
      // are read as they are from version 3 on; what later versions add
      // (the print history) is only missed.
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
              u"Plačnike in račune lahko izbirate in tiskate, dodajati, spreminjati ali brisati "
              u"pa jih ni mogoče, dokler datoteka ne dovoli pisanja.")
              .arg(QDir::toNativeSeparators(path));
      return result;
    }
    case Writability::Yes:
      break;
  }
  const SchemaResult result = UpgradeFrom(Database(), version);
  if (result.failure == SchemaFailure::Busy) return RefuseBusy(path);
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

// A link in place of the file whose target is gone: making the file would
// mean writing wherever the link points.
std::optional<QString> DanglingLink(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink() || info.exists()) return std::nullopt;
  return FileMessage(
      u"Namesto datoteke s podatki je povezava na datoteko, ki je ni:"_qs, path,
      QStringLiteral(u"povezava kaže na %1").arg(QDir::toNativeSeparators(info.symLinkTarget())));
}

SchemaResult PrepareOpenFile(const QString& path) {
  const Inspection inspection = InspectFile(Database());
  switch (inspection.state) {
    case FileState::Busy:
      return RefuseBusy(path);
    case FileState::Damaged:
      return Refuse(FileMessage(
          u"Datoteka s podatki je poškodovana ali pa sploh ni baza podatkov:"_qs, path));
    case FileState::Foreign:
      return Refuse(FileMessage(u"Datoteka s podatki ni datoteka programa Nalogar:"_qs, path,
                                inspection.detail));
    case FileState::Unreadable:
      return Refuse(
          FileMessage(u"Datoteke s podatki ni mogoče brati:"_qs, path, inspection.detail));
    case FileState::Empty: {
      const SchemaResult result = MakeNewDatabase(Database());
      if (result.failure == SchemaFailure::Busy) return RefuseBusy(path);
      if (result.error) {
        return Refuse(
            FileMessage(u"Datoteke s podatki ni bilo mogoče pripraviti:"_qs, path, *result.error));
      }
      return result;
    }
    case FileState::Ours:
      break;
  }
  return UseExistingFile(path, inspection);
}

}  // namespace

SchemaResult PrepareDatabase(const QString& path) {
  if (const std::optional<QString> link = DanglingLink(path)) return Refuse(*link);
  const bool isNew = !QFile::exists(path);
  if (isNew) {
    if (DbError error = CreateDatabaseFile(path))
      return Refuse(FileMessage(u"Datoteke s podatki ni mogoče ustvariti:"_qs, path, *error));
  }
  SchemaResult result;
  if (DbError error = OpenDatabase(path))
    result = Refuse(FileMessage(u"Datoteke s podatki ni mogoče odpreti:"_qs, path, *error));
  else
    result = PrepareOpenFile(path);
  if (result.error && isNew) QFile::remove(path);
  return result;
}

FileKind ExamineDatabaseFile(const QString& path) {
  const QString connection = QStringLiteral("nalogar_pregled");
  FileState state = FileState::Damaged;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(ConnectOptions(OpenMode::ReadOnly));
    if (db.open()) state = InspectFile(db).state;
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  switch (state) {
    case FileState::Ours:
      return FileKind::Ours;
    case FileState::Busy:
      return FileKind::Busy;
    case FileState::Empty:
    case FileState::Damaged:
    case FileState::Foreign:
    case FileState::Unreadable:
      break;
  }
  return FileKind::Other;
}

}  // namespace nalogar
