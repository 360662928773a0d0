// A form the program does not have, added as a new form is added: its
// layout table, its blank form's picture and one entry of the table of
// forms with its window design. Nothing else knows of it, and it prints
// through the entry window, the batch and the export command, every symbol
// read back by an independent reader where the table put it.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include "batch/BatchRun.h"
#include "batch/PaketnoTiskanje.h"
#include "core/UpnQrPayload.h"
#include "export/ExportCommand.h"
#include "forms/common/EntryWindow.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsStore.h"
#include "sheets/LayoutRows.h"
#include "sheets/SheetsJson.h"
#include "support/Controls.h"
#include "support/PdfFilePrintSink.h"
#include "support/QrReadBack.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDatabase.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

// Two UPN QR forms on a sheet, half a sheet apart.
constexpr double kPartHeight = 148.5;

// Its layout table, written as the program's are: a few of each part's
// boxes and its symbol, the two parts half a sheet apart.
const CheckedLayout& TAiDvojniQr() {
  using namespace rows;
  using F = Field;
  static const CheckedLayout layout(Layout({
      .title = "DvojniUPN",
      .bandHeightMm = 297.0,
      .parts = 2,
      .picture = NALOGAR_SOURCE_DIR "/tests/app/DvojniForm.svg",
      .rows =
          {
              Row(kImage, F::Background, "QRImageBG", 0.0, 0.0, 210.0, 297.0, kNoFont, kLeft,
                  kSheetItem),
              Row(kLabel, F::PlNaziv, "lPlNaslov1", 107.0, {20.0, kPartHeight + 20.0}, 98.0, 4.5,
                  kCourier10),
              Row(kLabel, F::Znesek, "lPrZnesek", 114.0, {40.0, kPartHeight + 40.0}, 38.0, 4.5,
                  kCourier10),
              Row(kLabel, F::Koda, "lPlKoda", 64.0, {50.0, kPartHeight + 50.0}, 12.5, 4.5,
                  kCourier10),
              Row(kLabel, F::Namen, "lPlNamen", 81.0, {50.0, kPartHeight + 50.0}, 90.0, 4.5,
                  kCourier10),
              Row(kLabel, F::PrIban, "lPrIBAN", 64.0, {60.0, kPartHeight + 60.0}, 124.0, 4.5,
                  kCourier10),
              Row(kLabel, F::PrNaziv, "lPrNaslov1", 64.0, {75.0, kPartHeight + 75.0}, 98.0, 4.5,
                  kCourier10),
              Row(kQr, F::Symbol, {"imgQR1", "imgQR2"}, 66.0, {10.0, kPartHeight + 10.0}, 32.5,
                  32.5),
          },
  }));
  return layout;
}

// Its entry in the table of forms, with its window design.
const SheetForm& DvojniQr() {
  static const SheetForm form{
      .name = u"qr2-test"_qs,
      .title = u"dva obrazca s kodo QR na listu"_qs,
      .layout = &TAiDvojniQr,
      .symbols = true,
      .checkOrder = {1, 2},
      .settings = {.section = "Qr2Test",
                   .caption = u"Nastavitve za dvojni QR",
                   .qrOffsets = true,
                   .partOffsets = 2},
      .launcher = {.button = "sbQr2",
                   .caption = u"\nDvojni QR",
                   .group = LauncherGroup::Qr,
                   .row = 1,
                   .column = 0,
                   .thirds = 1 | 4,
                   .startValue = 7,
                   .startCaption = u"QR dvojni"},
      .window = {.name = "AQr2Test",
                 .title = u"A4 dvojni UPN s QR kodo",
                 .parts = {{.tab = "tab1",
                            .caption = u"Zgornji del",
                            .part = 1,
                            .printBox = "cTiskaj1",
                            .printCaption = u"zgornji del"},
                           {.tab = "tab2",
                            .caption = u"Spodnji del",
                            .suffix = "2",
                            .part = 2,
                            .printBox = "cTiskaj2",
                            .printCaption = u"spodnji del"}},
                 .copies = {{"sbKopirajDol", u"Kopiraj v spodnji del", 0, 1}},
                 .tabsName = "pcDel"},
      .batch = BatchOffer{.button = "rbDvojni", .caption = u"Dvojni QR", .typeWord = u"dvojni QR"}};
  return form;
}

PaymentOrder Order(int n) {
  PaymentOrder order = test::FullOrder();
  order.placnik.naziv = QStringLiteral(u"Plačnik%1").arg(n);
  order.znesek = Money::FromCents(1000 * n + 50);
  return order;
}

class AddedForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Printed straight away, no offsets.
    SettingsStore().WriteBoolean(QStringLiteral("Qr2Test\\Predogled"), false);
  }

  // Every symbol of the sheets of a PDF, read part by part from the page.
  static std::vector<QByteArray> Symbols(const QString& pdf, int pages) {
    std::vector<QByteArray> found;
    for (int page = 1; page <= pages; ++page) {
      const QImage sheet = test::RasterizePdf(pdf, 300, page);
      for (int part = 0; part < 2; ++part) {
        const int top = qRound(part * kPartHeight / 25.4 * 300);
        const QImage half = sheet.copy(0, top, sheet.width(), qRound(kPartHeight / 25.4 * 300));
        if (const test::FoundQr qr = test::FindQrOnPage(half, 300); qr.found)
          found.push_back(qr.bytes);
      }
    }
    return found;
  }

  static QByteArray Payload(int n) { return EncodeUpnQrPayload(BuildUpnQrPayload(Order(n))); }

  ScopedSheetForm added{DvojniQr()};
  QTemporaryDir dir;
  test::ScriptedPresenter messages{true};
};

TEST_F(AddedForm, PrintsFromItsEntryWindowWhereItsTableSays) {
  test::PdfFilePrintSink sink(dir.path());
  test::ScopedPrintSink installed(sink);
  EntryWindow window(Form("qr2-test"));
  EXPECT_EQ(window.objectName(), QStringLiteral("AQr2Test"));
  EXPECT_TRUE(window.findChild<QWidget*>("ePNaziv2")) << "the lower part's controls";
  window.SetParts({FormPart(Order(1)), FormPart(Order(2))});
  test::Click(window, "sbNatisni");
  ASSERT_EQ(sink.prints(), 1) << messages.texts().join('\n').toStdString();
  const QString pdf = sink.files().first();
  const auto words = test::ReadPdfWords(pdf);
  const test::PdfWord* second = test::FindWord(words, u"Plačnik2"_qs);
  ASSERT_TRUE(second);
  EXPECT_NEAR(second->left, 107.0, 0.1);
  EXPECT_NEAR(second->top, kPartHeight + 20.0, 0.1);
  EXPECT_EQ(Symbols(pdf, 1), (std::vector<QByteArray>{Payload(1), Payload(2)}));

  // Its lower part alone: the upper one stays blank.
  window.findChild<QCheckBox*>("cTiskaj1")->setChecked(false);
  test::Click(window, "sbNatisni");
  ASSERT_EQ(sink.prints(), 2);
  EXPECT_EQ(Symbols(sink.files().last(), 1), std::vector<QByteArray>{Payload(2)});
}

TEST_F(AddedForm, TheBatchOffersItAndFillsItsPartsFromTheTop) {
  test::TempDatabase database;
  TAPaketnoTiskanje window;
  EXPECT_TRUE(window.findChild<QRadioButton*>("rbDvojni"));

  QList<PayerEntry> payers;
  for (int n = 1; n <= 3; ++n) payers << PayerFromOrder(Order(n));
  AccountEntry recipient{1,
                         Order(1).prejemnik.iban,
                         Order(1).prejemnik.naziv,
                         Order(1).prejemnik.naslov,
                         Order(1).prejemnik.kraj,
                         {}};
  BatchOptions options;
  options.form = &Form("qr2-test");
  BatchJob job = PlanBatch(payers, recipient, options);
  ASSERT_TRUE(job.run);
  EXPECT_EQ(job.sheets(), 2);
  const QString pdf = dir.filePath("paket.pdf");
  const BatchResult result = RunBatch(job, OutputTarget::Pdf(pdf, false));
  ASSERT_FALSE(result.error) << result.error->toStdString();
  EXPECT_EQ(result.sheetsOut, 2);
  // The batch's orders carry the payer's reference as the recipient's, no
  // payer reference and no deadline: read each back as the batch made it.
  std::vector<QByteArray> expected;
  for (const PayerEntry& payer : payers)
    expected.push_back(
        EncodeUpnQrPayload(BuildUpnQrPayload(BatchOrder(payer, recipient, options))));
  EXPECT_EQ(Symbols(pdf, 2), expected);
}

TEST_F(AddedForm, ExportsByItsNameWithItsBlankFormBehind) {
  const QString orders = dir.filePath("nalogi.json");
  std::vector<SheetOrders> sheets(1);
  sheets[0].parts = {FormPart(Order(1)), FormPart(Order(2))};
  ASSERT_FALSE(WriteSheetsJson(orders, Form("qr2-test"), sheets));
  const QString pdf = dir.filePath("listi.pdf");
  QBuffer out, err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  const int code = RunExportCommand(
      {"--form", "qr2-test", "--orders", orders, "--out", pdf, "--background"}, out, err);
  ASSERT_EQ(code, 0) << err.data().toStdString();
  EXPECT_EQ(Symbols(pdf, 1), (std::vector<QByteArray>{Payload(1), Payload(2)}));
  // Its own picture of the blank form, drawn behind.
  EXPECT_TRUE(test::FindWord(test::ReadPdfWords(pdf), QStringLiteral("DVOJNI")));
}

}  // namespace
}  // namespace nalogar
