/*
 * Tests the single-QR sheet "qr1" as the print actions prepare it, through PrepareSheetRun and the
 * first page of its run. Build wraps one order, an optional envelope flag and an optional letter
 * path into a one-sheet run. Built keeps the prepared run, the drawn page and any drawing error.
 * Layout tests compare each item's box on the sheet with the untouched prototype's. Letter tests
 * write files into a temporary folder. Fill tests change one order's fields and read back the
 * enabled flags, texts and refusals of named items.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>

#include <cmath>

#include "core/UpnQrPayload.h"
#include "platform/ReportPdfProbe.h"
#include "sheets/SheetRun.h"
#include "sheets/iQr1.h"
#include "support/SampleOrders.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using report::Report;
using report::ReportItem;
constexpr double kPx = 25.4 / 96;

// One single QR sheet built by the run the print actions use.
struct Built {
  PreparedRun prepared;
  // Stays null when the run was refused or page 0 failed, and item() dereferences it, so tests
  // check page before asking for items.
  const Report* page = nullptr;
  QString error;

  const ReportItem& item(const char* name) const { return page->item(QString::fromLatin1(name)); }
  const std::optional<SheetRefusal>& refusal() const { return prepared.refusal; }
};

Built Build(const PaymentOrder& order, bool envelope = false, const QString& letter = {},
            const PrintSettings& settings = {}) {
  SheetOrders sheet = SheetOrders::Of(FormPart(order));
  sheet.envelope = envelope;
  sheet.letter = letter;
  Built built;
  built.prepared = PrepareSheetRun(Form("qr1"), {sheet}, settings);
  // Only page 0 is drawn because the run holds one sheet; on failure page() returns null and fills
  // error.
  if (built.prepared.run) built.page = built.prepared.run->page(0, built.error);
  return built;
}

using test::FullOrder;

// With general left 10 and QR left 5, every text moves 10 pixels and the symbol 10 + 5 = 15; the
// blank form, the letter and every other item stay put, and no top moves because no down offset is
// set.
TEST(Qr1Layout, GeneralAndQrOffsetsMoveTextsAndSymbolButNotTheFormOrLetter) {
  PrintSettings s;
  s.general.left = 10;
  s.qr.left = 5;
  const Report& fresh = TAiQr1().prototype();
  const Built sheet = Build(FullOrder(), false, {}, s);
  ASSERT_TRUE(sheet.page);
  int texts = 0;
  for (const ReportItem& item : fresh.items()) {
    SCOPED_TRACE(item.name.toStdString());
    const QRectF before = fresh.sheetBoxMm(item);
    const QRectF after = sheet.page->sheetBoxMm(sheet.page->item(item.name));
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
  // Tops are in millimetres: an envelope down of 20 pixels adds about 5.3 mm (52.9 to 58.2), and a
  // general down of -8 lifts all three lines a further 8 pixels.
  const Case cases[] = {
      {0, 0, 0, {52.9, 58.2, 66.1}},
      {20, 0, 0, {58.2, 63.5, 71.4}},
      {20, 4, -8, {58.2 - 8 * kPx, 63.5 - 8 * kPx, 71.4 - 8 * kPx}},
  };
  for (const Case& c : cases) {
    PrintSettings s;
    s.envelope.down = c.placnikGor;
    s.envelope.left = c.placnikLevo;
    s.general.down = c.zamikGor;
    const Built sheet = Build(FullOrder(), true, {}, s);
    ASSERT_TRUE(sheet.page);
    const char* names[] = {"lNaslov1", "lNaslov2", "lNaslov3"};
    for (int i = 0; i < 3; ++i) {
      const ReportItem& line = sheet.item(names[i]);
      EXPECT_TRUE(line.enabled);
      EXPECT_NEAR(sheet.page->sheetBoxMm(line).top(), c.tops[i], 0.05) << names[i];
      // This reads the layout box, not the sheet box, so only the envelope's own left offset
      // shows: with 4 pixels, 26.5 + 4 × 0.2646 ≈ 27.56.
      EXPECT_NEAR(line.box.left, 26.5 + c.placnikLevo * kPx, 1e-9);
    }
    EXPECT_EQ(sheet.item("lNaslov2").text, QStringLiteral(u"Šmartinska cesta 12"));
  }
  // Without the envelope flag the address lines stay disabled.
  EXPECT_FALSE(Build(FullOrder()).item("lNaslov1").enabled);
}

class Qr1Letter : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Writes a one-paragraph RTF into the temporary folder and returns its path; each call
  // overwrites the same file.
  QString WriteRtf() {
    const QString path = dir.filePath(QStringLiteral("pismo.rtf"));
    test::WriteBytes(
        path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Spo\\'9atovani, pismo.\\par}");
    return path;
  }
};

// Default letter margins place the box from 10.6 to 199.5 mm across and 10.6 to 187.9 mm down, and
// the grey setting gives it a light grey background.
TEST_F(Qr1Letter, MarginsPlaceTheBoxAndGreyShowsIt) {
  PrintSettings s;
  s.letter.grey = true;
  const Built sheet = Build(FullOrder(), false, WriteRtf(), s);
  ASSERT_TRUE(sheet.page);
  EXPECT_TRUE(sheet.prepared.warnings.empty());
  const ReportItem& letter = sheet.item("QRRichText");
  ASSERT_TRUE(letter.document);
  const QRectF box = sheet.page->sheetBoxMm(letter);
  EXPECT_NEAR(box.left(), 10.6, 0.05);
  EXPECT_NEAR(box.top(), 10.6, 0.05);
  EXPECT_NEAR(box.right(), 199.5, 0.05);
  EXPECT_NEAR(box.bottom(), 187.9, 0.05);
  EXPECT_EQ(letter.background, QColor(221, 221, 221));

  // With zero side margins and a top of 100 pixels the box spans the full 794-pixel width and runs
  // from 100 to 750 pixels down, white because grey is off.
  PrintSettings wide;
  wide.letter.left = 0;
  wide.letter.right = 0;
  wide.letter.top = 100;
  wide.letter.bottom = 0;
  wide.general.left = 30;  // the letter does not follow the form's offset
  const Built other = Build(FullOrder(), false, WriteRtf(), wide);
  const QRectF b = other.page->sheetBoxMm(other.item("QRRichText"));
  EXPECT_NEAR(b.left(), 0.0, 1e-9);
  EXPECT_NEAR(b.width(), 794 * kPx, 1e-9);
  EXPECT_NEAR(b.top(), 100 * kPx, 1e-9);
  EXPECT_NEAR(b.bottom(), 750 * kPx, 1e-9);
  EXPECT_EQ(other.item("QRRichText").background, QColor(Qt::white));
}

TEST_F(Qr1Letter, NoMarginsCanPutTheLetterOverTheForm) {
  struct Case {
    int top, bottom, left, right;
  };
  // The cases cover a negative margin, margins larger than the sheet, all margins negative, and
  // top plus bottom greater than the height; each must still yield a box inside 0–794 by 0–750
  // pixels with no negative size.
  const Case cases[] = {{40, -100, 40, 40},
                        {800, 40, 40, 40},
                        {-50, -50, -50, -50},
                        {40, 40, 900, 900},
                        {700, 700, 40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.top << "/" << c.bottom << "/" << c.left << "/" << c.right);
    PrintSettings s;
    s.letter = {c.top, c.bottom, c.left, c.right, false};
    const Built sheet = Build(FullOrder(), false, WriteRtf(), s);
    ASSERT_TRUE(sheet.page);
    const QRectF box = sheet.page->sheetBoxMm(sheet.item("QRRichText"));
    EXPECT_GE(box.left(), -1e-9);
    EXPECT_GE(box.top(), -1e-9);
    EXPECT_GE(box.width(), -1e-9);
    EXPECT_GE(box.height(), -1e-9);
    EXPECT_LE(box.right(), 794 * kPx + 1e-9);
    EXPECT_LE(box.bottom(), 750 * kPx + 1e-9);  // the form's frame starts at 198.0 mm
  }
}

// A missing file is only a warning: the page is still drawn, with no document in the letter item.
TEST_F(Qr1Letter, MissingFileWarnsAndTheOrderStillPrints) {
  const Built sheet = Build(FullOrder(), false, dir.filePath(QStringLiteral("ni.rtf")));
  ASSERT_TRUE(sheet.page);
  EXPECT_EQ(sheet.prepared.warningTexts(),
            QStringList{QStringLiteral(u"Izbran RTF dokument ne obstaja.")});
  EXPECT_FALSE(sheet.item("QRRichText").document);
}

// A PDF, a zip named .rtf and a folder are each refused before any page is made, and the message
// names the path in native or given form.
TEST_F(Qr1Letter, AFileThatIsNotALetterStopsThePrint) {
  const QString pdf = dir.filePath(QStringLiteral("racun.pdf"));
  test::WriteBytes(pdf, "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj");
  const QString docx = dir.filePath(QStringLiteral("pismo.rtf"));  // named .rtf, but a zip
  test::WriteBytes(docx, QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x'));
  for (const QString& path : {pdf, docx, dir.path()}) {
    SCOPED_TRACE(path.toStdString());
    const Built sheet = Build(FullOrder(), false, path);
    EXPECT_FALSE(sheet.page);
    ASSERT_TRUE(sheet.refusal());
    EXPECT_TRUE(sheet.refusal()->message.contains(QDir::toNativeSeparators(path)) ||
                sheet.refusal()->message.contains(path));
  }
  // Only the folder case is expected to mention "mapa".
  EXPECT_TRUE(Build(FullOrder(), false, dir.path()).refusal()->message.contains(u"mapa"_qs));
}

// A zero amount disables both amount labels, tiskajRok off disables the deadline, and an empty
// payer IBAN leaves the field empty; the symbol is still made.
TEST(Qr1Fill, MarksDeadlineAndAmountsFollowTheOrder) {
  PaymentOrder o = FullOrder();
  o.polog = false;
  o.dvig = true;
  o.nujno = false;
  o.tiskajRok = false;
  o.znesek = Money();
  o.placnik.iban.clear();
  const Built sheet = Build(o);
  ASSERT_TRUE(sheet.page);
  const auto enabled = [&](const char* n) { return sheet.item(n).enabled; };
  EXPECT_FALSE(enabled("lPlPolog"));
  EXPECT_TRUE(enabled("lPlDvig"));
  EXPECT_FALSE(enabled("lPlNujno"));
  EXPECT_FALSE(enabled("lRokPlacila"));
  EXPECT_FALSE(enabled("lZnesek"));
  EXPECT_FALSE(enabled("lPrZnesek"));
  EXPECT_TRUE(sheet.item("QRImageBG").screenOnly);
  const auto text = [&](const char* n) { return sheet.item(n).text; };
  EXPECT_EQ(text("lPlIBAN"), QString());  // no "SI56" either
  EXPECT_EQ(text("lPlKoda"), QStringLiteral("GDSV"));
  EXPECT_EQ(text("lTRef"), QStringLiteral("SI12 2024004"));
  EXPECT_EQ(text("lTIBAN"), QStringLiteral("SI56 0292 2001 2345 670"));
  EXPECT_FALSE(sheet.item("imgQR").modules.isEmpty());
}

TEST(Qr1Fill, RefusesBeforeAnythingIsMade) {
  struct Case {
    const char* kodanamena;
    qint64 cents;
    bool refused;
  };
  // A lower-case code followed by a description and OTHR pass. A three-letter code, a leading
  // space and an empty code are refused, as is 100,000,000,000 cents.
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
    const Built sheet = Build(o);
    EXPECT_EQ(sheet.refusal().has_value(), c.refused);
    // A refusal and a missing page must go together: nothing is drawn once the order is refused.
    EXPECT_EQ(sheet.page == nullptr, c.refused);
  }
  PaymentOrder wrong = FullOrder();
  wrong.kodanamena = QStringLiteral("XXXX");
  const Built sheet = Build(wrong);
  ASSERT_TRUE(sheet.refusal());
  EXPECT_EQ(sheet.refusal()->message, QStringLiteral(u"Napačna koda namena, prosimo preverite."));
}

}  // namespace
}  // namespace nalogar
