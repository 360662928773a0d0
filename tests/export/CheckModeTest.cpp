// nalogar-export --check is the plan --form makes of a file: every finding
// of every order, a refused one's too, the letters and every symbol where the
// sheet puts it with the user's offsets; so it never passes what --form
// refuses.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "export/ExportFixture.h"
#include "platform/settings/SettingsStore.h"
#include "sheets/SheetsJson.h"
#include "support/SampleOrders.h"
#include "support/StoredPrintKeys.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

class CheckMode : public ::testing::Test {
 protected:
  void TearDown() override {
    SettingsStore store;
    store.Write(keys::qr1::ZamikQRLevo, 0);
  }

  // The single QR sheets of these orders, as an orders file.
  QString Orders(const std::vector<SheetOrders>& sheets, const char* name = "nalogi.json") {
    const QString path = m_dir.filePath(QString::fromLatin1(name));
    test::WriteBytes(path, QJsonDocument(SheetsToJson(nalogar::Form("qr1"), sheets)).toJson());
    return path;
  }
  static SheetOrders Sheet(const PaymentOrder& order, const QString& letter = {}) {
    SheetOrders sheet = SheetOrders::Of(FormPart(order));
    sheet.letter = letter;
    return sheet;
  }
  test::CommandRun Check(const QString& orders) {
    return test::RunExport({QStringLiteral("--check"), QStringLiteral("--orders"), orders});
  }
  test::CommandRun Print(const QString& orders) {
    return test::RunExport({QStringLiteral("--form"), QStringLiteral("qr1"),
                            QStringLiteral("--orders"), orders, QStringLiteral("--out"),
                            m_dir.filePath(QStringLiteral("listi.pdf"))});
  }

  QTemporaryDir m_dir;
};

// An order whose amount cannot be read, one the check refuses and one it
// doubts: each is told, in the order of the file.
TEST_F(CheckMode, EveryFindingOfEveryOrderIsToldARefusedOnesToo) {
  const QString orders = m_dir.filePath(QStringLiteral("nalogi.json"));
  QJsonArray array = SheetsToJson(nalogar::Form("qr1"), {Sheet(test::FullOrder())});
  QJsonObject ambiguous = array[0].toObject();
  ambiguous[QStringLiteral("znesek")] = QStringLiteral("12.500");
  QJsonObject refused = array[0].toObject();
  refused[QStringLiteral("kodanamena")] = QStringLiteral("XXXX");
  QJsonObject doubted = array[0].toObject();
  QJsonObject recipient = doubted[QStringLiteral("prejemnik")].toObject();
  recipient[QStringLiteral("iban")] = QStringLiteral("029220012345671");
  doubted[QStringLiteral("prejemnik")] = recipient;
  test::WriteBytes(orders, QJsonDocument(QJsonArray{ambiguous, refused, doubted}).toJson());

  const test::CommandRun run = Check(orders);
  EXPECT_EQ(run.code, 2) << run.err.toStdString();
  const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
  EXPECT_TRUE(
      lines[0].startsWith(u"nalog z indeksom 0: polje \"znesek\": ni mogoče natisniti: "_qs));
  EXPECT_TRUE(
      lines[1].startsWith(u"nalog z indeksom 1: polje \"kodanamena\": ni mogoče natisniti: "_qs));
  EXPECT_TRUE(lines[2].startsWith(u"nalog z indeksom 2: polje \"prejemnik.iban\": Kontrolni"_qs));
}

// What --form would refuse or warn about beyond the fields: a letter that is
// a folder or is gone, a symbol the offsets push under the texts.
TEST_F(CheckMode, ItRefusesAndWarnsAboutWhatFormWould) {
  const struct {
    const char* what;
    QString letter;
    int qrLeft;  // layout pixels
    int code;
    const char* said;
  } cases[] = {
      {"a letter that is a folder", m_dir.path(), 0, 2, "polje \"rtf\": ni mogoče natisniti: "},
      {"a letter that is gone", m_dir.filePath(QStringLiteral("ni.rtf")), 0, 1,
       "polje \"rtf\": Izbran RTF dokument ne obstaja."},
      {"a symbol under the texts", {}, 140, 2, "ni mogoče natisniti: Koda QR se ob preverjanju"},
      {"all as it should be", {}, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsStore().Write(keys::qr1::ZamikQRLevo, c.qrLeft);
    const QString orders = Orders({Sheet(test::FullOrder(), c.letter)});
    const test::CommandRun check = Check(orders);
    EXPECT_EQ(check.code, c.code) << check.out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(check.out).contains(QString::fromUtf8(c.said)))
        << check.out.toStdString();
    // --form of the same file refuses what --check refuses.
    EXPECT_EQ(Print(orders).code == 2, c.code == 2);
  }
}

}  // namespace
}  // namespace nalogar
