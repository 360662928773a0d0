/*
 * Tests the qr1 export from the orders JSON through to the PDF. In-process runs through ExportForm
 * check the filling, the stored offset, the optional background and the refusals that leave no
 * file. Two runs of the built program check its linked libraries and that it draws without a
 * display. Each test starts with zero qr1 offsets, and each run overwrites nalogi.json and
 * listi.pdf in the fixture's folder.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>

#include "core/UpnQrPayload.h"
#include "export/ExportCommand.h"
#include "export/ExportFixture.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsKeys.h"
#include "sheets/OrdersJson.h"
#include "support/StoredPrintKeys.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

// The first order is complete. The second has a zero amount, no recipient account and an "rtf"
// path that does not exist. Those give warnings but no refusal; TheProgramDrawsWithoutADisplay
// counts two warning lines.
const QByteArray kTwoOrders = R"([
  {"placnik": {"naziv": "Ana Zagar", "naslov": "Ulica 1", "kraj": "1000 Ljubljana"},
   "prejemnik": {"iban": "029220012345670", "ref1": "SI00", "ref2": "77", "naziv": "Klub"},
   "znesek": "12,50", "kodanamena": "OTHR", "namen": "Vadnina", "tiskajNaslov": true},
  {"placnik": {"naziv": "Bor Bizjak"}, "znesek": 0, "kodanamena": "PRCP",
   "rtf": "/nikjer/pismo.rtf"}
])";

class RenderForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from zero qr1 offsets, whatever an earlier test stored.
    SettingsStore().Write(keys::qr1::ZamikLevo, 0);
    SettingsStore().Write(keys::qr1::ZamikGor, 0);
  }
  int Run(const QByteArray& json, bool background = false) {
    return test::ExportForm(
        QStringLiteral("qr1"), json, dir.path(), pdf, errors,
        background ? QStringList{QStringLiteral("--background")} : QStringList());
  }

  QTemporaryDir dir;
  // pdf is built from dir, so dir must stay declared before it. RefusedOrderLeavesNoFile later
  // points pdf at another path.
  QString pdf = dir.filePath(QStringLiteral("listi.pdf"));
  QString errors;
};

TEST_F(RenderForm, OneSheetPerOrderFilledAndMovedAsThePrintActionDoes) {
  SettingsStore().Write(keys::qr1::ZamikLevo, 10);
  ASSERT_EQ(Run(kTwoOrders), kExportOk) << errors.toStdString();
  // The missing letter of the second order is a warning, not a refusal.
  EXPECT_TRUE(errors.contains(QStringLiteral("nalog z indeksom 1")));

  const auto first = test::ReadPdfWords(pdf, 1);
  const test::PdfWord* envelope = test::FindWord(first, QStringLiteral("Ana"));
  ASSERT_TRUE(envelope);
  // A 10-pixel offset moves the name from 26.5 mm to 26.5 + 10 × 25.4 / 96 ≈ 29.15 mm.
  EXPECT_NEAR(envelope->left, 26.5 + 10 * 25.4 / 96, 0.1);
  EXPECT_NEAR(envelope->top, 52.9, 0.1);
  const test::PdfWord* amount = test::FindWord(first, QStringLiteral("***12,50"));
  const test::PdfWord* amountDot = test::FindWord(first, QStringLiteral("***12.50"));
  // Either decimal separator is accepted, since the one printed can vary.
  ASSERT_TRUE(amount || amountDot);

  const auto second = test::ReadPdfWords(pdf, 2);
  EXPECT_TRUE(test::FindWord(second, QStringLiteral("Bizjak")));
  EXPECT_FALSE(test::FindWord(second, QStringLiteral("Ana")));

  // Page 2 at 300 dpi in 8-bit grey, matching ZXing's Lum format. bytesPerLine is passed as the
  // row stride because QImage rows may be padded.
  const QImage page = test::RasterizePdf(pdf, 300, 2).convertToFormat(QImage::Format_Grayscale8);
  const ZXing::Result result =
      ZXing::ReadBarcode({page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                          int(page.bytesPerLine())});
  ASSERT_TRUE(result.isValid());
  // The expected payload comes from the same JSON parsed in this process; orders[1] is the second
  // order.
  const OrdersJsonResult orders = ReadOrdersJson(kTwoOrders);
  const QByteArray expected = EncodeUpnQrPayload(BuildUpnQrPayload(orders.orders[1].part.order));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(result.bytes().data()),
                       qsizetype(result.bytes().size())),
            expected);
}

TEST_F(RenderForm, BackgroundOnlyWhenAskedFor) {
  // 171 mm and 241 mm at 100 dpi: 171 / 25.4 × 100 ≈ 673 and 241 / 25.4 × 100 ≈ 949 pixels.
  const QPoint dateBox(qRound(171.0 / 25.4 * 100), qRound(241.0 / 25.4 * 100));
  ASSERT_EQ(Run(kTwoOrders), kExportOk);
  EXPECT_EQ(test::RasterizePdf(pdf, 100).pixelColor(dateBox), QColor(Qt::white));
  ASSERT_EQ(Run(kTwoOrders, true), kExportOk);
  EXPECT_NE(test::RasterizePdf(pdf, 100).pixelColor(dateBox), QColor(Qt::white));
}

TEST_F(RenderForm, RefusedOrderLeavesNoFile) {
  const struct {
    QByteArray json;
    const char* expected;
  } cases[] = {
      {R"([{"kodanamena": "PRCP"}, {"kodanamena": "XYZW"}])", "nalog z indeksom 1"},
      {R"([{"znesek": "1000000000,00"}])", "nalog z indeksom 0"},
      {R"([{"tiskajNaslov": "da"}])", "tiskajNaslov"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Run(c.json), kExportFailed);
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.expected))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
  }
  // An existing file is replaced only by a complete new one.
  test::WriteBytes(pdf, "prejsnji");
  EXPECT_EQ(Run(R"([])"), kExportFailed);
  EXPECT_TRUE(errors.contains(QStringLiteral("prazen"))) << errors.toStdString();
  EXPECT_EQ(Run(R"([{"kodanamena": "XYZW"}])"), kExportFailed);
  EXPECT_EQ(test::ReadBytes(pdf), QByteArray("prejsnji"));
  // The folder "ni" does not exist, so the output cannot be created. Setting the member makes Run
  // write there.
  const QString blocked = dir.filePath(QStringLiteral("ni/mape.pdf"));
  pdf = blocked;
  EXPECT_EQ(Run(R"([{}])"), kExportFailed);
  EXPECT_FALSE(QFile::exists(blocked));
}

// The export command is built on the widget-free libraries alone.
TEST_F(RenderForm, TheCommandLinksNoWidgets) {
  QProcess ldd;
  // ldd lists the shared libraries the built program loads.
  ldd.start(QStringLiteral("ldd"), {QStringLiteral(NALOGAR_BINARY_DIR "/src/nalogar-export")});
  ASSERT_TRUE(ldd.waitForFinished(30000));
  const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
  EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Gui"))) << libraries.toStdString();
  EXPECT_FALSE(libraries.contains(QStringLiteral("Widgets"))) << libraries.toStdString();
  EXPECT_FALSE(libraries.contains(QStringLiteral("PrintSupport"))) << libraries.toStdString();
}

// The program itself, without a display: it needs a GUI application on the
// offscreen platform, and its standard error stays free of Qt's notices.
TEST_F(RenderForm, TheProgramDrawsWithoutADisplay) {
  const QString orders = dir.filePath(QStringLiteral("nalogi.json"));
  ASSERT_NO_FATAL_FAILURE(test::WriteBytes(orders, kTwoOrders));
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With no platform, display or runtime folder set, the program has to choose the offscreen
  // platform itself, and any Qt notice would add lines to standard error.
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(NALOGAR_BINARY_DIR) + QStringLiteral("/src/nalogar-export"),
                {QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--orders"),
                 orders, QStringLiteral("--out"), pdf});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), kExportOk);
  // Only the warnings about the second order: its missing letter and its
  // missing recipient's account.
  EXPECT_EQ(process.readAllStandardError().count('\n'), 2);
  EXPECT_EQ(test::ReadPdfWords(pdf, 2).empty(), false);
}

}  // namespace
}  // namespace nalogar
