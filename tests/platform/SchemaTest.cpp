/*
 * Checks how PrepareDatabase creates, upgrades and opens the program's SQLite data file, and how
 * it refuses files it must not change. MakeFile and Alter write fixture files through named
 * connections of their own. Those connections are removed before PrepareDatabase runs, so only the
 * program's connection, registered as "podatki", is left. Columns and Column then inspect that
 * connection through Database(). Each test closes it with CloseDatabase, either inline in loops
 * over several files or through TearDown. Refusal tests compare the file's bytes before and after,
 * and check that no program connection stays registered.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include "platform/DataFolder.h"
#include "platform/db/Database.h"
#include "platform/db/PrintHistory.h"
#include "platform/db/Schema.h"
#include "support/TempDatabase.h"
#include "support/TestFiles.h"

using namespace nalogar;

namespace {

// Writes a database file of an older schema version the way that version
// left it, through plain SQL on a connection of its own.
void MakeFile(const QString& path, int version, const QStringList& payerIbans) {
  {
    // The connection is opened under a name of its own and lives only in the inner block, because
    // removeDatabase after the block must find no QSqlDatabase or QSqlQuery still using it.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    QStringList sql = {
        "CREATE TABLE racuni (id INTEGER PRIMARY KEY AUTOINCREMENT, iban VARCHAR(19), "
        "naziv VARCHAR(50), naslov VARCHAR(50), kraj VARCHAR(50), bic VARCHAR(11))",
        "CREATE TABLE placniki (id INTEGER PRIMARY KEY AUTOINCREMENT, iban VARCHAR(19), "
        "naziv VARCHAR(50), naslov VARCHAR(50), kraj VARCHAR(50))",
        "CREATE TABLE razno (verzija SMALLINT)"};
    // Columns build up by version: 2 adds four payer columns, 3 adds znesek, and 4 or later adds
    // the history table from the program's own statements. Versions 0 and 1 get only the base
    // tables.
    if (version >= 2)
      sql << "ALTER TABLE placniki ADD COLUMN kodanamena VARCHAR(4)"
          << "ALTER TABLE placniki ADD COLUMN namen VARCHAR(50)"
          << "ALTER TABLE placniki ADD COLUMN ref1 VARCHAR(4)"
          << "ALTER TABLE placniki ADD COLUMN ref2 VARCHAR(30)";
    if (version >= 3) sql << "ALTER TABLE placniki ADD COLUMN znesek INTEGER";
    if (version >= 4) sql << kCreateHistoryTable << kCreateHistoryIndex;
    // Every file gets exactly one version row; tests that need a spoiled or extra row change it
    // afterwards.
    sql << QString("INSERT INTO razno (verzija) VALUES (%1)").arg(version);
    // An ASSERT in this void helper fails the test but returns only from the helper.
    for (const QString& s : sql) ASSERT_TRUE(q.exec(s)) << s.toStdString();
    for (const QString& iban : payerIbans) {
      q.prepare("INSERT INTO placniki (iban, naziv) VALUES (:iban, 'Plačnik')");
      // A null QString stores SQL NULL rather than an empty string; the version 2 test relies on
      // this for its last row.
      q.bindValue(":iban", iban.isNull() ? QVariant() : QVariant(iban));
      ASSERT_TRUE(q.exec());
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("maker");
}

// Lists a table's column names in the engine's order, read through the program's connection; a
// table that is not there gives an empty record and so an empty list.
QStringList Columns(const char* table) {
  const QSqlRecord record = Database().record(table);
  QStringList names;
  for (int i = 0; i < record.count(); ++i) names << record.fieldName(i);
  return names;
}

// Returns the first column of every result row. A count query gives a one-element list; value(0)
// on an empty list gives an invalid QVariant, whose toInt is 0.
QList<QVariant> Column(const QString& sql) {
  QSqlQuery q(Database());
  EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  QList<QVariant> values;
  while (q.next()) values << q.value(0);
  return values;
}

// Payer columns after version 3. Version 4 adds only the history table, so a current file has
// these same ten columns.
const QStringList kPlacnikiV3 = {"id",         "iban",  "naziv", "naslov", "kraj",
                                 "kodanamena", "namen", "ref1",  "ref2",   "znesek"};

class SchemaTest : public ::testing::Test {
 protected:
  // Closing here keeps one test's program connection from staying open into the next.
  void TearDown() override { CloseDatabase(); }
  QTemporaryDir m_dir;
  // m_dir is declared first, so it already exists when m_path is built from it.
  QString m_path = m_dir.filePath("podatki.dat");
};

TEST_F(SchemaTest, NewFileEndsAtVersion4WithEmptyTablesReadableByOwnerOnly) {
  const SchemaResult result = PrepareDatabase(m_path);
  ASSERT_FALSE(result.error) << result.error->toStdString();
  EXPECT_EQ(result.version, 4);
  EXPECT_EQ(Columns("placniki"), kPlacnikiV3);
  EXPECT_EQ(Columns("racuni"), QStringList({"id", "iban", "naziv", "naslov", "kraj", "bic"}));
  EXPECT_EQ(Column("select verzija from razno"), QList<QVariant>{4});
  EXPECT_EQ(Column("select count(*) from placniki").value(0).toInt(), 0);
  EXPECT_EQ(Column("select count(*) from zgodovina").value(0).toInt(), 0);
  EXPECT_EQ(Column("select count(*) from racuni").value(0).toInt(), 0);
#ifndef Q_OS_WIN
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  // The owner must be able to read and write, and no group or other bit may be set; the check is
  // skipped on Windows.
  EXPECT_TRUE(QFile::permissions(m_path).testFlags(QFile::ReadOwner | QFile::WriteOwner));
  EXPECT_FALSE(QFile::permissions(m_path) & others);
#endif
}

TEST_F(SchemaTest, EveryOlderVersionUpgradesToVersion4KeepingItsPayers) {
  // Version 4 is included, and a current file must give the same results. "Tretji" is not an
  // account number and must come through any account rewriting unchanged.
  for (int version = 0; version <= 4; ++version) {
    SCOPED_TRACE(version);
    QTemporaryDir dir;
    const QString path = dir.filePath("podatki.dat");
    MakeFile(path, version, {"012345678901234", "Tretji"});
    const SchemaResult result = PrepareDatabase(path);
    ASSERT_FALSE(result.error) << result.error->toStdString();
    EXPECT_EQ(result.version, 4);
    EXPECT_EQ(Columns("placniki"), kPlacnikiV3);
    EXPECT_EQ(Column("select verzija from razno"), QList<QVariant>{4});
    EXPECT_EQ(Column("select iban from placniki"), QList<QVariant>({"012345678901234", "Tretji"}));
    EXPECT_EQ(Column("select count(*) from zgodovina").value(0).toInt(), 0);
    CloseDatabase();
  }
}

TEST_F(SchemaTest, Version2DropsTheSi56PrefixOfFullPayerAccountsOnly) {
  // Only a full 19-character account starting with SI56, in any letter case, loses its first four
  // characters. Other countries, an account one character short, one with a space, a 15-digit one
  // and NULL stay as they are.
  const QStringList before = {
      "SI56012345678901234", "si56012345678901234", "Si56999999999999999", "012345678901234",
      "DE89012345678901234", "SI5601234567890123",  "SI56 123456789012",   QString()};
  const QStringList after = {
      "012345678901234",     "012345678901234",    "999999999999999",   "012345678901234",
      "DE89012345678901234", "SI5601234567890123", "SI56 123456789012", QString()};
  MakeFile(m_path, 2, before);
  ASSERT_FALSE(PrepareDatabase(m_path).error);
  const QList<QVariant> ibans = Column("select iban from placniki order by id");
  ASSERT_EQ(ibans.size(), after.size());
  for (int i = 0; i < after.size(); ++i) EXPECT_EQ(ibans[i].toString(), after[i]) << i;
  // toString of NULL is empty, so the last row is checked again to show it stayed NULL rather than
  // becoming an empty string.
  EXPECT_TRUE(ibans.last().isNull());
}

TEST_F(SchemaTest, Version0ReplacesStrayVersionRows) {
  MakeFile(m_path, 0, {});
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "extra");
    db.setDatabaseName(m_path);
    ASSERT_TRUE(db.open());
    // A second version row, 0, now sits beside the first; after the upgrade razno must hold the
    // single row 4.
    ASSERT_TRUE(QSqlQuery(db).exec("insert into razno (verzija) values (0)"));
  }
  QSqlDatabase::removeDatabase("extra");
  ASSERT_FALSE(PrepareDatabase(m_path).error);
  EXPECT_EQ(Column("select verzija from razno"), QList<QVariant>{4});
}

TEST_F(SchemaTest, CurrentAndLaterVersionsAreLeftByteForByte) {
  // Version 5 is later than the program knows. Like version 4, it is opened but must not be
  // rewritten in any byte.
  for (int version : {4, 5}) {
    SCOPED_TRACE(version);
    QTemporaryDir dir;
    const QString path = dir.filePath("podatki.dat");
    MakeFile(path, version, {"SI56012345678901234"});
    const QByteArray before = test::ReadBytes(path);
    const SchemaResult result = PrepareDatabase(path);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.version, version);
    // Closed before the bytes are read, so the comparison sees the file as the program leaves it.
    CloseDatabase();
    EXPECT_EQ(test::ReadBytes(path), before);
  }
}

TEST_F(SchemaTest, FailedStepLeavesThePreviousVersionWhole) {
  MakeFile(m_path, 1, {"SI56012345678901234"});
  {
    // A column the step is about to add already exists: the third ALTER fails.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "extra");
    db.setDatabaseName(m_path);
    ASSERT_TRUE(db.open());
    // Version 1 has no ref1 yet, so this column makes the upgrade's third ALTER collide.
    ASSERT_TRUE(QSqlQuery(db).exec("alter table placniki add column ref1 VARCHAR(4)"));
  }
  QSqlDatabase::removeDatabase("extra");
  EnsureDataFolder();  // for the log
  const SchemaResult result = PrepareDatabase(m_path);
  ASSERT_TRUE(result.error);
  // What failed is said in Slovenian; the engine's words are in the log.
  EXPECT_TRUE(result.error->startsWith(
      u"Datoteke s podatki ni bilo mogoče posodobiti z različice 1 na 4:\n"_qs +
      QDir::toNativeSeparators(m_path)))
      << result.error->toStdString();
  EXPECT_FALSE(result.error->contains("ref1")) << result.error->toStdString();
  EXPECT_TRUE(QString::fromLocal8Bit(test::ReadBytes(LogFilePath())).contains("ref1"));
  // The reported version is the one the file still has.
  EXPECT_EQ(result.version, 1);
  EXPECT_FALSE(QSqlDatabase::contains("podatki"));  // nothing may write to it now
  // The file is opened again only to inspect it. The version row still reads 1 and the step's
  // first column is absent, so the step's earlier ALTERs were undone along with the failing one.
  ASSERT_FALSE(OpenDatabase(m_path));
  EXPECT_EQ(Column("select verzija from razno"), QList<QVariant>{1});
  EXPECT_FALSE(Columns("placniki").contains("kodanamena"));
}

// Runs statements on the file through a connection of its own.
void Alter(const QString& path, const QStringList& statements) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "alter");
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    for (const QString& sql : statements) ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
  }
  QSqlDatabase::removeDatabase("alter");
}

// A file whose b-tree pages are overwritten in the middle: the header still
// reads, the tables do not.
void MakeDamagedFile(const QString& path) {
  MakeFile(path, 3, {});
  // A recursive query inserts 100 payers whose naziv is a 400-digit zero-padded number. That is
  // about 40 000 bytes, so the file spans well over four pages of 4096 bytes.
  Alter(path, {"with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
               "insert into placniki (iban, naziv) select '012345678901234', printf('%0400d', i) "
               "from n"});
  QByteArray bytes = test::ReadBytes(path);
  ASSERT_GT(bytes.size(), 4 * 4096);
  // 4096 bytes of 0xff go in from byte 8200, the ninth byte of the third page, through the eighth
  // byte of the fourth page. The first page, which holds the file header, stays intact.
  bytes.replace(2 * 4096 + 8, 4096, QByteArray(4096, '\xff'));
  test::WriteBytes(path, bytes);
}

TEST_F(SchemaTest, DamagedOrForeignFileIsRefusedNamedAndNeverWritten) {
  // Each case gives a way to make a file PrepareDatabase must refuse, the line the message must
  // start with, and a phrase it must also contain. An empty phrase is contained in any text.
  const struct {
    const char* name;
    std::function<void(const QString&)> make;
    const char* what;
    const char* detail;  // ours; the engine's own words go to the log only
  } cases[] = {
      {"garbage",
       [](const QString& path) {
         // 200 copies of a 21-byte sentence: 4200 bytes of text with no database header.
         test::WriteBytes(path, QByteArray("To ni baza podatkov. ").repeated(200));
       },
       "Datoteka s podatki je poškodovana ali pa sploh ni baza podatkov:", ""},
      {"pages", MakeDamagedFile,
       "Datoteka s podatki je poškodovana ali pa sploh ni baza podatkov:", ""},
      {"foreign",
       [](const QString& path) {
         // The directory is empty, so this creates a new file whose only table is its own, with no
         // racuni.
         Alter(path, {"create table drugo (x)", "insert into drugo values (1)"});
       },
       "Datoteka s podatki ni datoteka programa Nalogar:", "manjka tabela \"racuni\""},
      {"no column",
       [](const QString& path) {
         MakeFile(path, 3, {});
         // A version 3 file that lacks one expected column of racuni; the message must name both
         // the table and the column.
         Alter(path, {"alter table racuni drop column bic"});
       },
       "Datoteka s podatki ni datoteka programa Nalogar:",
       "v tabeli \"racuni\" manjka stolpec \"bic\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("podatki.dat");
    // ASSERT_NO_FATAL_FAILURE stops this test when an assertion inside the helper fails.
    ASSERT_NO_FATAL_FAILURE(c.make(path));
    const QByteArray before = test::ReadBytes(path);
    const SchemaResult result = PrepareDatabase(path);
    ASSERT_TRUE(result.error);
    const QString& text = *result.error;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.what) + '\n' + QDir::toNativeSeparators(path)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.detail))) << text.toStdString();
    // The engine's English words, such as "database" or "Page", must not reach the user.
    EXPECT_FALSE(text.contains("database") || text.contains("Page ")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Program datoteke ne bo spreminjal"_qs));
    // No connection is left for a register to write through.
    EXPECT_FALSE(QSqlDatabase::contains("podatki"));
    // The file must be unchanged byte for byte, even though it was opened.
    EXPECT_EQ(test::ReadBytes(path), before);
  }
}

// Another program's write transaction (a long import) holds the file: the
// start waits a bounded time and then names the other program, never
// damage and never a version it could not read. Held only for writing, the
// file is read, and an upgrade it would need waits for a later start.
TEST_F(SchemaTest, AFileAnotherProgramHoldsIsToldAsBusyNeverAsDamaged) {
  // Each case gives the transaction another connection holds, the version of the held file, and
  // whether PrepareDatabase must report the file as busy.
  const struct {
    const char* lock;
    int version;
    bool busy;
  } cases[] = {
      {"BEGIN EXCLUSIVE", 4, true},   // not even read
      {"BEGIN EXCLUSIVE", 0, true},   //
      {"BEGIN IMMEDIATE", 3, true},   // read, but the upgrade cannot write
      {"BEGIN IMMEDIATE", 4, false},  // read, and nothing to write
  };
  EnsureDataFolder();  // for the log
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lock) + " " + std::to_string(c.version));
    QTemporaryDir dir;
    const QString path = dir.filePath("podatki.dat");
    MakeFile(path, c.version, {"012345678901234"});
    const QByteArray before = test::ReadBytes(path);
    SchemaResult result;
    QElapsedTimer clock;
    {
      QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "drug");
      other.setDatabaseName(path);
      ASSERT_TRUE(other.open());
      QSqlQuery hold(other);
      ASSERT_TRUE(hold.exec(c.lock));
      // The held transaction writes a payer. It is rolled back below, so the later start sees only
      // the one payer MakeFile wrote.
      ASSERT_TRUE(hold.exec("insert into placniki (naziv) values ('Uvoz')"));
      clock.start();
      result = PrepareDatabase(path);
      const qint64 waited = clock.elapsed();
      // One wait of the busy timeout, not one per statement.
      EXPECT_LT(waited, 3 * kBusyTimeoutMs);
      EXPECT_TRUE(hold.exec("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase("drug");
    // With only an IMMEDIATE hold on a current file there is nothing to write, so the start
    // succeeds with a writable connection.
    if (!c.busy) {
      ASSERT_FALSE(result.error) << result.error->toStdString();
      EXPECT_EQ(result.failure, SchemaFailure::None);
      EXPECT_EQ(result.version, 4);
      EXPECT_FALSE(result.readOnly);
      CloseDatabase();
      continue;
    }
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.failure, SchemaFailure::Busy);
    const QString& text = *result.error;
    EXPECT_TRUE(text.startsWith(u"Datoteko s podatki uporablja drug program"_qs))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
    // A busy file must bring neither the damage message nor the upgrade message.
    EXPECT_FALSE(text.contains(u"poškodovana"_qs) || text.contains(u"različice"_qs))
        << text.toStdString();
    EXPECT_FALSE(QSqlDatabase::contains("podatki"));
    EXPECT_EQ(test::ReadBytes(path), before);
    // Once the other program is done, the next start goes through.
    const SchemaResult later = PrepareDatabase(path);
    ASSERT_FALSE(later.error) << later.error->toStdString();
    EXPECT_EQ(later.version, 4);
    EXPECT_EQ(Column("select iban from placniki"), QList<QVariant>{"012345678901234"});
    CloseDatabase();
  }
}

// A link in place of the file whose target is gone is neither a file that
// exists nor one to make: it is told as what it is and left as it is.
TEST_F(SchemaTest, ALinkToAMissingFileIsToldAsSuch) {
  const QString target = m_dir.filePath("drugje/podatki.dat");
  // QFile::link can fail where symbolic links cannot be made; the test is skipped then.
  if (!QFile::link(target, m_path)) GTEST_SKIP() << "the system makes no symbolic links";
  const SchemaResult result = PrepareDatabase(m_path);
  ASSERT_TRUE(result.error);
  const QString& text = *result.error;
  EXPECT_TRUE(
      text.startsWith(u"Namesto datoteke s podatki je povezava na datoteko, ki je ni:\n"_qs +
                      QDir::toNativeSeparators(m_path)))
      << text.toStdString();
  // The message names both the link and its missing target.
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(target))) << text.toStdString();
  EXPECT_FALSE(text.contains(u"obstaja"_qs)) << text.toStdString();
  EXPECT_FALSE(QSqlDatabase::contains("podatki"));
  // The link is neither followed to create the target nor replaced by a new file.
  EXPECT_TRUE(QFileInfo(m_path).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(target));
}

// A file of a later release is read for printing but never written.
TEST_F(SchemaTest, NewerFileIsOpenedForReadingOnlyWithAWarning) {
  MakeFile(m_path, 5, {"012345678901234"});
  const QByteArray before = test::ReadBytes(m_path);
  const SchemaResult result = PrepareDatabase(m_path);
  ASSERT_FALSE(result.error);
  EXPECT_EQ(result.version, 5);
  // readOnly is set for a file of a later version, and the warning gives the file's data version
  // and its path.
  EXPECT_TRUE(result.readOnly);
  EXPECT_EQ(result.warning,
            u"Datoteka s podatki je iz novejše različice programa (različica podatkov 5):\n"_qs +
                QDir::toNativeSeparators(m_path) +
                u"\n\nProgram jo bo samo bral: plačnikov in računov ni mogoče spreminjati, "
                u"dokler ne namestite novejše različice programa."_qs);
  EXPECT_EQ(Column("select iban from placniki"), QList<QVariant>{"012345678901234"});
  QSqlQuery write(Database());
  // A write through the program's connection fails, and EngineErrorText turns the engine's error
  // into the program's Slovenian text.
  EXPECT_FALSE(write.exec("insert into placniki (naziv) values ('x')"));
  EXPECT_TRUE(EngineErrorText(write.lastError())
                  .startsWith(u"Datoteke s podatki ni mogoče spreminjati"_qs));
  CloseDatabase();
  EXPECT_EQ(test::ReadBytes(m_path), before);
}

// A file the user may not write is read for printing, and the start says so
// with the file's path; one that would need an upgrade cannot be used.
TEST_F(SchemaTest, AFileThatCannotBeWrittenIsReadWithAWarningThatNamesIt) {
  const QString older = m_dir.filePath("starejsi.dat");
  MakeFile(m_path, 3, {"012345678901234"});
  MakeFile(older, 2, {"SI56012345678901234"});
  const test::UnwritableFile current(m_path);
  const test::UnwritableFile old(older);
  // Where the system does not let either file be made unwritable, as reported by ok(), the test is
  // skipped.
  if (!current.ok() || !old.ok()) GTEST_SKIP() << "the system lets no file be made unwritable";
  const QByteArray before = test::ReadBytes(m_path);

  const SchemaResult result = PrepareDatabase(m_path);
  ASSERT_FALSE(result.error) << result.error->toStdString();
  EXPECT_EQ(result.version, 3);
  EXPECT_TRUE(result.readOnly);
  EXPECT_EQ(result.warning.toStdString(),
            (u"Datoteko s podatki je mogoče brati, ne pa spreminjati (je samo za branje):\n"_qs +
             QDir::toNativeSeparators(m_path) +
             u"\n\nPlačnike in račune lahko izbirate in tiskate, dodajati, spreminjati ali "
             u"brisati pa jih ni mogoče, dokler datoteka ne dovoli pisanja."_qs)
                .toStdString());
  EXPECT_EQ(Column("select iban from placniki"), QList<QVariant>{"012345678901234"});
  // A write says why and where, in Slovenian; the engine's words are logged.
  QSqlQuery write(Database());
  EXPECT_FALSE(write.exec("insert into placniki (naziv) values ('x')"));
  EXPECT_EQ(EngineErrorText(write.lastError()).toStdString(),
            (u"Datoteke s podatki ni mogoče spreminjati, ker je odprta samo za branje.\n"_qs +
             QDir::toNativeSeparators(m_path))
                .toStdString());
  CloseDatabase();
  // The read-only open leaves the version 3 file unchanged.
  EXPECT_EQ(test::ReadBytes(m_path), before);

  const QByteArray olderBefore = test::ReadBytes(older);
  // The version 2 file would need an upgrade that cannot be written, so it is refused outright and
  // no connection is kept.
  const SchemaResult upgrade = PrepareDatabase(older);
  ASSERT_TRUE(upgrade.error);
  EXPECT_TRUE(upgrade.error->startsWith(
      u"Datoteke s podatki ni mogoče posodobiti z različice 2 na 4, ker je samo za branje:\n"_qs +
      QDir::toNativeSeparators(older)))
      << upgrade.error->toStdString();
  EXPECT_FALSE(QSqlDatabase::contains("podatki"));
  EXPECT_EQ(test::ReadBytes(older), olderBefore);
}

// An interrupted first start leaves a file without tables: the next start
// makes them, instead of failing at every start.
TEST_F(SchemaTest, FileLeftWithoutTablesIsMadeAtTheNextStart) {
  // Each case leaves a file without tables: one of zero length, and one whose creating transaction
  // was never committed.
  const struct {
    const char* name;
    std::function<void(const QString&)> make;
  } cases[] = {
      {"empty", [](const QString& path) { test::WriteBytes(path, {}); }},
      {"uncommitted",
       [](const QString& path) {
         // The transaction is still open when Alter's connection is removed, so the two tables are
         // never committed.
         Alter(path, {"begin", "create table racuni (id)", "create table razno (verzija)"});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("podatki.dat");
    ASSERT_NO_FATAL_FAILURE(c.make(path));
    // Two starts in a row: the first makes the tables, and the second must open the result as a
    // current file.
    for (int start = 0; start < 2; ++start) {
      const SchemaResult result = PrepareDatabase(path);
      ASSERT_FALSE(result.error) << result.error->toStdString();
      EXPECT_EQ(result.version, 4);
      EXPECT_EQ(Columns("placniki"), kPlacnikiV3);
      EXPECT_EQ(Column("select verzija from razno"), QList<QVariant>{4});
      CloseDatabase();
    }
  }
}

// A lost or unreadable version row must not send a file back through steps
// it has taken (which then fail at every start).
TEST_F(SchemaTest, VersionIsNeverLowered) {
  // Each case gives the version whose columns the file has, the statement that spoils its version
  // row, and the rows razno must hold afterwards.
  const struct {
    int columns;
    const char* row;  // the statement that spoils razno
    QStringList after;
  } cases[] = {
      {4, "delete from razno", {}},
      {4, "update razno set verzija = 'tri'", {"tri"}},
      {4, "update razno set verzija = null", {""}},
      {4, "update razno set verzija = 1", {"1"}},
      {2, "delete from razno", {}},  // the later steps still run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    QTemporaryDir dir;
    const QString path = dir.filePath("podatki.dat");
    MakeFile(path, c.columns, {"SI56012345678901234"});
    ASSERT_NO_FATAL_FAILURE(Alter(path, {c.row}));
    for (int start = 0; start < 2; ++start) {
      const SchemaResult result = PrepareDatabase(path);
      ASSERT_FALSE(result.error) << result.error->toStdString();
      EXPECT_EQ(result.version, 4);
      EXPECT_EQ(Columns("placniki"), kPlacnikiV3);
      EXPECT_EQ(Column("select iban from placniki"),
                QList<QVariant>{c.columns == 4 ? "SI56012345678901234" : "012345678901234"});
      if (c.columns == 4) {
        QStringList rows;  // written by no start
        for (const QVariant& value : Column("select verzija from razno")) rows << value.toString();
        // The spoiled row is left as it was: a deleted row stays absent, text stays text, and NULL
        // reads as an empty string.
        EXPECT_EQ(rows, c.after);
      }
      CloseDatabase();
    }
  }
}

// TempDatabase opens a current database under the program's connection name, and removes that
// connection when it goes out of scope.
TEST(TempDatabase, OpensACurrentDatabaseUnderTheProgramsNameAndClosesIt) {
  {
    test::TempDatabase temp;
    ASSERT_TRUE(temp.ok()) << temp.error().toStdString();
    EXPECT_TRUE(QSqlDatabase::database("podatki").isOpen());
    EXPECT_EQ(Column("select verzija from razno"), QList<QVariant>{4});
  }
  EXPECT_FALSE(QSqlDatabase::contains("podatki"));
}

}  // namespace
