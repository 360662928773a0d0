/*
 * Tests TakeOverOlderDatabase, given the data folder and the program folder, on a podatki.dat
 * found in the program folder. MakeOurs builds a version-3 database of this program with one
 * payer; such a file is moved into the data folder byte for byte. Any other file of that name is
 * left in place, and a message that names it is returned once. Nothing is said or moved while the
 * data folder already has a database.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

#include "platform/DataFolder.h"
#include "platform/db/OlderDatabase.h"
#include "platform/db/PrintHistory.h"
#include "support/TestFiles.h"

using namespace nalogar;

namespace {

// A database of this program at version 3, with one payer.
void MakeOurs(const QString& path) {
  {
    // A named connection, so it doesn't replace the default connection.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "maker");
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    // The inner scope ends the query and the database handle before removeDatabase runs, so the
    // connection is no longer in use when it is removed.
    QSqlQuery q(db);
    for (const char* sql :
         {"CREATE TABLE racuni (id INTEGER PRIMARY KEY AUTOINCREMENT, iban VARCHAR(19), "
          "naziv VARCHAR(50), naslov VARCHAR(50), kraj VARCHAR(50), bic VARCHAR(11))",
          "CREATE TABLE placniki (id INTEGER PRIMARY KEY AUTOINCREMENT, iban VARCHAR(19), "
          "naziv VARCHAR(50), naslov VARCHAR(50), kraj VARCHAR(50), kodanamena VARCHAR(4), "
          "namen VARCHAR(50), ref1 VARCHAR(4), ref2 VARCHAR(30), znesek INTEGER)",
          "CREATE TABLE razno (verzija SMALLINT)", "INSERT INTO razno VALUES (3)",
          "INSERT INTO placniki (iban, naziv) VALUES ('012345678901234', 'Ana')"})
      ASSERT_TRUE(q.exec(sql)) << sql;
  }
  QSqlDatabase::removeDatabase("maker");
}

class OlderDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stored settings are cleared, so nothing left from an earlier run changes what the takeover
    // does or says.
    QSettings("Velnik", "Nalogar").clear();
    EnsureDataFolder();  // for the log
  }
  QString Old() const { return m_program.filePath("podatki.dat"); }
  QString Taken() const { return m_data.filePath("podatki.dat"); }
  QTemporaryDir m_program;
  QTemporaryDir m_data;
};

TEST_F(OlderDatabaseTest, ADatabaseOfThisProgramMovesIntoTheDataFolderUnchanged) {
  ASSERT_NO_FATAL_FAILURE(MakeOurs(Old()));
  const QByteArray bytes = test::ReadBytes(Old());
  // An empty result means there was nothing to tell the user.
  EXPECT_TRUE(TakeOverOlderDatabase(m_data.path(), m_program.path()).isEmpty());
  EXPECT_FALSE(QFile::exists(Old()));
  // The moved file must be byte-for-byte the same as before.
  EXPECT_EQ(test::ReadBytes(Taken()), bytes);
#ifndef Q_OS_WIN
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  // No read or write bit may be set for group or others on the moved file.
  EXPECT_FALSE(QFile::permissions(Taken()) & others);
#endif
}

// Whatever else has the name stays where it is, and so does everything
// while the data folder has a database of its own.
TEST_F(OlderDatabaseTest, AnythingElseIsLeftWhereItIsAndToldOnce) {
  const struct {
    const char* name;
    std::function<void(const QString&)> make;
    bool told;
  } cases[] = {
      {"text", [](const QString& p) { test::WriteBytes(p, "Seznam plačnikov\nAna\n"); }, true},
      {"empty", [](const QString& p) { test::WriteBytes(p, {}); }, true},
      {"another program's database",
       [](const QString& p) {
         // Opened under the name "other", which is removed before each case and after the loop.
         QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
         db.setDatabaseName(p);
         ASSERT_TRUE(db.open());
         ASSERT_TRUE(QSqlQuery(db).exec("create table placniki (ime)"));
         db.close();
       },
       true},
      {"ours, but the data folder has one", MakeOurs, false},
  };
  // Each case gets fresh program and data folders.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QSqlDatabase::removeDatabase("other");
    QTemporaryDir program;
    QTemporaryDir data;
    const QString old = program.filePath("podatki.dat");
    ASSERT_NO_FATAL_FAILURE(c.make(old));
    const QByteArray oldBytes = test::ReadBytes(old);
    // Only for the last case does the data folder already have its own database, written as the
    // bytes "own".
    if (!c.told) test::WriteBytes(data.filePath("podatki.dat"), "own");
    const QString said = TakeOverOlderDatabase(data.path(), program.path());
    // In every case the file in the program folder is left byte-identical.
    EXPECT_EQ(test::ReadBytes(old), oldBytes);
    if (c.told) {
      EXPECT_FALSE(QFile::exists(data.filePath("podatki.dat")));
      EXPECT_TRUE(
          said.startsWith(u"V mapi programa je datoteka s podatki, ki je ta program ne zna "
                          u"prebrati"_qs))
          << said.toStdString();
      // The message names the file with native separators and points to »Uvozi«.
      EXPECT_TRUE(said.contains(QDir::toNativeSeparators(old))) << said.toStdString();
      EXPECT_TRUE(said.contains(u"»Uvozi«"_qs)) << said.toStdString();
      // Said once; the next start says nothing and still leaves it.
      EXPECT_TRUE(TakeOverOlderDatabase(data.path(), program.path()).isEmpty());
      EXPECT_EQ(test::ReadBytes(old), oldBytes);
    } else {
      EXPECT_TRUE(said.isEmpty()) << said.toStdString();
      // The data folder's own file is not replaced.
      EXPECT_EQ(test::ReadBytes(data.filePath("podatki.dat")), "own");
    }
  }
  QSqlDatabase::removeDatabase("other");
}

}  // namespace
