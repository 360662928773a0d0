#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>

#include <cmath>

#include "core/UpnQrPayload.h"
#include "forms/qr/Qr1Print.h"
#include "platform/ReportPdfProbe.h"
#include "platform/report/ReportTargets.h"
#include "platform/settings/SettingsKeys.h"
#include "support/ScriptedPresenter.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using report::ReportItem;
constexpr double kPx = 25.4 / 96;

PaymentOrder FullOrder() {
  PaymentOrder o;
  o.placnik = {QStringLiteral("056000000012345"),
               QStringLiteral("SI00"),
               QStringLiteral("11-22"),
               QStringLiteral(u"Janez Novak"),
               QStringLiteral(u"Šmartinska cesta 12"),
               QStringLiteral(u"1000 Ljubljana")};
  o.prejemnik = {QStringLiteral("029220012345678"), QStringLiteral("SI12"),
                 QStringLiteral("2024001"),         QStringLiteral(u"Društvo Žerjav"),
                 QStringLiteral(u"Čopova ulica 3"), QStringLiteral(u"2000 Maribor")};
  o.znesek = Money::FromCents(123456);
  o.kodanamena = QStringLiteral(u"gdsv - Nakup/prodaja blaga ali storitve");
  o.namen = QStringLiteral(u"Članarina za leto 2025 in vpisnina");
  o.rok = QDate(2025, 3, 31);
  o.tiskajRok = true;
  o.polog = true;
  o.dvig = false;
  o.nujno = true;
  return o;
}

TEST(Qr1Layout, GeneralAndQrOffsetsMoveTextsAndSymbolButNotTheFormOrLetter) {
  Qr1PrintSettings s;
  s.zamikLevo = 10;
  s.zamikQRLevo = 5;
  const TAiQr1 fresh;
  const Qr1Sheet sheet = BuildQr1Sheet(FullOrder(), {}, s);
  ASSERT_TRUE(sheet.layout);
  int texts = 0;
  for (const ReportItem& item : fresh.items()) {
    SCOPED_TRACE(item.name.toStdString());
    const QRectF before = fresh.sheetBoxMm(item);
    const QRectF after = sheet.layout->sheetBoxMm(sheet.layout->item(item.name));
    double dx = 0.0;
    if (item.isText()) {
      dx = 10 * kPx;  // 2.6 mm
      ++texts;
    } else if (item.name == QStringLiteral("imgQR")) {
      dx = 15 * kPx;  // 4.0 mm
    }
    EXPECT_NEAR(after.left() - before.left(), dx, 1e-9);
    EXPECT_NEAR(after.top(), before.top(), 1e-9);
  }
  EXPECT_EQ(texts, 33);  // 29 of the form, QRLabel1 and three envelope lines
}

TEST(Qr1Layout, EnvelopeAddressMovesByItsOwnAndTheGeneralOffset) {
  struct Case {
    int placnikGor, placnikLevo, zamikGor;
    double tops[3];
  };
  const Case cases[] = {
      {0, 0, 0, {52.9, 58.2, 66.1}},
      {20, 0, 0, {58.2, 63.5, 71.4}},
      {20, 4, -8, {58.2 - 8 * kPx, 63.5 - 8 * kPx, 71.4 - 8 * kPx}},
  };
  for (const Case& c : cases) {
    Qr1PrintSettings s;
    s.placnikGor = c.placnikGor;
    s.placnikLevo = c.placnikLevo;
    s.zamikGor = c.zamikGor;
    const Qr1Sheet sheet = BuildQr1Sheet(FullOrder(), {true, false, {}}, s);
    ASSERT_TRUE(sheet.layout);
    const char* names[] = {"lNaslov1", "lNaslov2", "lNaslov3"};
    for (int i = 0; i < 3; ++i) {
      const ReportItem& line = sheet.layout->item(QString::fromLatin1(names[i]));
      EXPECT_TRUE(line.enabled);
      EXPECT_NEAR(sheet.layout->sheetBoxMm(line).top(), c.tops[i], 0.05) << names[i];
      EXPECT_NEAR(line.box.left, 26.5 + c.placnikLevo * kPx, 1e-9);
    }
    EXPECT_EQ(sheet.layout->item(QStringLiteral("lNaslov2")).text,
              QStringLiteral(u"Šmartinska cesta 12"));
  }
  const Qr1Sheet off = BuildQr1Sheet(FullOrder(), {}, {});
  EXPECT_FALSE(off.layout->item(QStringLiteral("lNaslov1")).enabled);
}

class Qr1Letter : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString WriteRtf() {
    const QString path = dir.filePath(QStringLiteral("pismo.rtf"));
    test::WriteBytes(
        path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Spo\\'9atovani, pismo.\\par}");
    return path;
  }
};

TEST_F(Qr1Letter, MarginsPlaceTheBoxAndGreyShowsIt) {
  Qr1PrintSettings s;
  s.robSivo = true;
  const Qr1Sheet sheet = BuildQr1Sheet(FullOrder(), {false, true, WriteRtf()}, s);
  ASSERT_TRUE(sheet.layout);
  EXPECT_TRUE(sheet.warnings.isEmpty());
  const ReportItem& letter = sheet.layout->item(QStringLiteral("QRRichText"));
  ASSERT_TRUE(letter.document);
  const QRectF box = sheet.layout->sheetBoxMm(letter);
  EXPECT_NEAR(box.left(), 10.6, 0.05);
  EXPECT_NEAR(box.top(), 10.6, 0.05);
  EXPECT_NEAR(box.right(), 199.5, 0.05);
  EXPECT_NEAR(box.bottom(), 187.9, 0.05);
  EXPECT_EQ(letter.background, QColor(221, 221, 221));

  Qr1PrintSettings wide;
  wide.robLevo = 0;
  wide.robDesno = 0;
  wide.robZgoraj = 100;
  wide.robSpodaj = 0;
  wide.zamikLevo = 30;  // the letter does not follow the form's offset
  const Qr1Sheet other = BuildQr1Sheet(FullOrder(), {false, true, WriteRtf()}, wide);
  const QRectF b = other.layout->sheetBoxMm(other.layout->item(QStringLiteral("QRRichText")));
  EXPECT_NEAR(b.left(), 0.0, 1e-9);
  EXPECT_NEAR(b.width(), 794 * kPx, 1e-9);
  EXPECT_NEAR(b.top(), 100 * kPx, 1e-9);
  EXPECT_NEAR(b.bottom(), 750 * kPx, 1e-9);
  EXPECT_EQ(other.layout->item(QStringLiteral("QRRichText")).background, QColor(Qt::white));
}

TEST_F(Qr1Letter, MissingFileWarnsAndTheOrderStillPrints) {
  const Qr1Sheet sheet =
      BuildQr1Sheet(FullOrder(), {false, true, dir.filePath(QStringLiteral("ni.rtf"))}, {});
  ASSERT_TRUE(sheet.layout);
  EXPECT_EQ(sheet.warnings, QStringList{QStringLiteral(u"Izbran RTF dokument ne obstaja.")});
  EXPECT_FALSE(sheet.layout->item(QStringLiteral("QRRichText")).document);
  // Unticked, the path is not even looked at.
  EXPECT_TRUE(BuildQr1Sheet(FullOrder(), {false, false, dir.filePath(QStringLiteral("ni.rtf"))}, {})
                  .warnings.isEmpty());
}

TEST(Qr1Fill, MarksDeadlineAndAmountsFollowTheOrder) {
  PaymentOrder o = FullOrder();
  o.polog = false;
  o.dvig = true;
  o.nujno = false;
  o.tiskajRok = false;
  o.znesek = Money();
  o.placnik.iban.clear();
  const Qr1Sheet sheet = BuildQr1Sheet(o, {}, {});
  ASSERT_TRUE(sheet.layout);
  const auto enabled = [&](const char* n) {
    return sheet.layout->item(QString::fromLatin1(n)).enabled;
  };
  EXPECT_FALSE(enabled("lPlPolog"));
  EXPECT_TRUE(enabled("lPlDvig"));
  EXPECT_FALSE(enabled("lPlNujno"));
  EXPECT_FALSE(enabled("lRokPlacila"));
  EXPECT_FALSE(enabled("lZnesek"));
  EXPECT_FALSE(enabled("lPrZnesek"));
  EXPECT_FALSE(enabled("QRImageBG"));
  const auto text = [&](const char* n) { return sheet.layout->item(QString::fromLatin1(n)).text; };
  EXPECT_EQ(text("lPlIBAN"), QString());  // no "SI56" either
  EXPECT_EQ(text("lPlKoda"), QStringLiteral("GDSV"));
  EXPECT_EQ(text("lTRef"), QStringLiteral("SI12 2024001"));
  EXPECT_EQ(text("lTIBAN"), QStringLiteral("SI56 0292 2001 2345 678"));
  EXPECT_FALSE(sheet.layout->item(QStringLiteral("imgQR")).modules.isEmpty());
}

TEST(Qr1Fill, RefusesBeforeAnythingIsMade) {
  struct Case {
    const char* kodanamena;
    qint64 cents;
    bool refused;
  };
  const Case cases[] = {
      {"prcp - Plačilo izdatka", 100, false},
      {"OTHR", 100, false},
      {"PRC", 100, true},
      {" PRCP", 100, true},
      {"", 100, true},
      {"PRCP", 100'000'000'000, true},  // more than the payload's 11 digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kodanamena);
    PaymentOrder o = FullOrder();
    o.kodanamena = QString::fromUtf8(c.kodanamena);
    o.znesek = Money::FromCents(c.cents);
    const Qr1Sheet sheet = BuildQr1Sheet(o, {}, {});
    EXPECT_EQ(sheet.error.has_value(), c.refused);
    EXPECT_EQ(sheet.layout == nullptr, c.refused);
  }
  PaymentOrder wrong = FullOrder();
  wrong.kodanamena = QStringLiteral("XXXX");
  const Qr1Sheet sheet = BuildQr1Sheet(wrong, {}, {});
  ASSERT_TRUE(sheet.error);
  EXPECT_EQ(sheet.error->text, QStringLiteral(u"Napačna koda namena, prosimo preverite."));
  EXPECT_EQ(sheet.error->kind, DialogKind::Error);
}

// "Tiskaj!" through the print seam, read back with independent readers.
class Qr1PrintEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore store;
    namespace k = keys::qr1;
    for (const IntKey& key :
         {k::ZamikLevo, k::ZamikGor, k::ZamikQRLevo, k::ZamikQRGor, k::PlacnikLevo, k::PlacnikGor})
      store.Write(key, 0);
    store.Write(k::Predogled, false);
    report::SetPrintSink(&sink);
  }
  void TearDown() override { report::SetPrintSink(nullptr); }

  QTemporaryDir dir;
  report::PdfFilePrintSink sink{dir.path()};
  test::ScriptedPresenter messages;
};

TEST_F(Qr1PrintEndToEnd, EveryTextSitsAtItsBoxCornerAndTheSymbolDecodesToThePayload) {
  SettingsStore().Write(keys::qr1::ZamikLevo, 7);
  SettingsStore().Write(keys::qr1::ZamikGor, -3);
  SettingsStore().Write(keys::qr1::ZamikQRGor, 12);
  const PaymentOrder order = FullOrder();
  ASSERT_FALSE(PrintQr1(order, {true, false, {}}));
  ASSERT_EQ(sink.prints(), 1);
  ASSERT_EQ(sink.previews(), 0);
  const QString pdf = sink.files().first();

  // The same sheet the action printed, to know where each text belongs.
  const Qr1Sheet expected = BuildQr1Sheet(order, {true, false, {}}, Qr1PrintSettings::Read());
  const auto words = test::ReadPdfWords(pdf);
  int checked = 0;
  for (const ReportItem& item : expected.layout->items()) {
    const QString text = item.kind == report::ItemKind::Memo ? item.lines.value(0) : item.text;
    if (!item.isText() || !item.enabled || text.isEmpty()) continue;
    SCOPED_TRACE(item.name.toStdString());
    const QRectF box = expected.layout->sheetBoxMm(item);
    const bool right = item.align == report::HAlign::Right;
    const QString word =
        right ? text.section(QLatin1Char(' '), -1) : text.section(QLatin1Char(' '), 0, 0);
    double best = 1e9;
    for (const test::PdfWord& w : words) {
      if (w.text != word) continue;
      const double dx = right ? w.right - box.right() : w.left - box.left();
      best = std::min(best, std::hypot(dx, w.top - box.top()));
    }
    EXPECT_LT(best, 0.1) << word.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 32);  // every text but the unticked "Dvig"

  const QImage page = test::RasterizePdf(pdf, 300).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(page.isNull());
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  const ZXing::Result result =
      ZXing::ReadBarcode({page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                          int(page.bytesPerLine())},
                         hints);
  ASSERT_TRUE(result.isValid());
  const QByteArray expectedBytes = EncodeUpnQrPayload(BuildUpnQrPayload(order));
  const QByteArray decoded(reinterpret_cast<const char*>(result.bytes().data()),
                           qsizetype(result.bytes().size()));
  EXPECT_EQ(decoded, expectedBytes);
  // The symbol lies in its moved box: 67.2 mm across, 198 + 9.5 mm down.
  const auto pos = result.position().topLeft();
  EXPECT_NEAR(pos.x * 25.4 / 300, 67.2 + 7 * kPx, 1.0);
  EXPECT_NEAR(pos.y * 25.4 / 300, 207.5 + 9 * kPx, 1.0);
}

TEST_F(Qr1PrintEndToEnd, PreviewShowsTheBlankFormAndPaperNeverDoes) {
  SettingsStore().Write(keys::qr1::Predogled, true);
  ASSERT_FALSE(PrintQr1(FullOrder(), {false, true, dir.filePath(QStringLiteral("ni.rtf"))}));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Izbran RTF dokument ne obstaja.")});
  SettingsStore().Write(keys::qr1::Predogled, false);
  ASSERT_FALSE(PrintQr1(FullOrder(), {}));
  ASSERT_EQ(sink.files().size(), 2);
  // The form's "Datum plačila" box, which no item covers, is tinted on the
  // blank form: there in the preview, white on paper.
  const QPoint dateBox(qRound(171.0 / 25.4 * 100), qRound(241.0 / 25.4 * 100));
  const QColor screen = test::RasterizePdf(sink.files()[0], 100).pixelColor(dateBox);
  const QColor paper = test::RasterizePdf(sink.files()[1], 100).pixelColor(dateBox);
  EXPECT_NE(screen, QColor(Qt::white));
  EXPECT_EQ(paper, QColor(Qt::white));
}

TEST_F(Qr1PrintEndToEnd, RefusalAndMissingPrinterComeBackAsMessages) {
  PaymentOrder wrong = FullOrder();
  wrong.kodanamena = QStringLiteral("ABCD");
  const auto refused = PrintQr1(wrong, {});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, QStringLiteral(u"Napačna koda namena, prosimo preverite."));
  EXPECT_TRUE(sink.files().isEmpty());

  report::SetPrintSink(nullptr);  // the real printer path
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
  const auto noPrinter = PrintQr1(FullOrder(), {});
  ASSERT_TRUE(noPrinter);
  EXPECT_TRUE(noPrinter->text.contains(QStringLiteral("tiskalnik")));
}

}  // namespace
}  // namespace nalogar
