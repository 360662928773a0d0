// "Tiskaj!" of the single QR window through the print seam, read back with
// independent readers.
#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QTemporaryDir>

#include <cmath>

#include "core/UpnQrPayload.h"
#include "forms/common/EntryWindow.h"
#include "forms/common/PanelPrint.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsKeys.h"
#include "support/PdfFilePrintSink.h"
#include "support/QrReadBack.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/StoredPrintKeys.h"

namespace nalogar {
namespace {

using report::ReportItem;
using test::FullOrder;
constexpr double kPx = 25.4 / 96;

// "Tiskaj!" of the single QR window with this order and these page options.
std::optional<PrintProblem> PrintQr1(const PaymentOrder& order, const SheetPageOptions& options) {
  return PrintWindowParts(Form("qr1"), {{FormPart(order)}}, PageOf(options));
}

SheetOrders Qr1Sheet(const PaymentOrder& order, const SheetPageOptions& options) {
  SheetOrders sheet = PageOf(options);
  sheet.parts.emplace_back(FormPart(order));
  return sheet;
}

class Qr1PrintEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore store;
    namespace k = keys::qr1;
    for (const IntKey& key :
         {k::ZamikLevo, k::ZamikGor, k::ZamikQRLevo, k::ZamikQRGor, k::PlacnikLevo, k::PlacnikGor})
      store.Write(key, 0);
    store.Write(k::Predogled, false);
  }

  QTemporaryDir dir;
  test::PdfFilePrintSink sink{dir.path()};
  test::ScopedPrintSink installed{sink};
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
  EXPECT_EQ(sink.lastJobName(), QStringLiteral("EnojniUPN"));
  // A direct print says where it went.
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Poslano na tiskalnik »PDF«.")});
  const QString pdf = sink.files().first();

  // The same sheet the action printed, to know where each text belongs.
  PreparedRun expected = PrepareSheetRun(Form("qr1"), {Qr1Sheet(order, {true, false, {}})},
                                         ReadPrintSettings(Form("qr1").settings));
  QString error;
  const report::Report* sheet = expected.run->page(0, error);
  ASSERT_TRUE(sheet);
  const auto words = test::ReadPdfWords(pdf);
  int checked = 0;
  for (const ReportItem& item : sheet->items()) {
    const QString text = item.kind == report::ItemKind::Memo ? item.lines.value(0) : item.text;
    if (!item.isText() || !item.enabled || text.isEmpty()) continue;
    SCOPED_TRACE(item.name.toStdString());
    EXPECT_LT(test::DistanceToItem(words, *sheet, item), 0.1) << text.toStdString();
    ++checked;
  }
  EXPECT_EQ(checked, 32);  // every text but the unticked "Dvig"

  const test::FoundQr symbol = test::FindQrOnPage(test::RasterizePdf(pdf, 300), 300);
  ASSERT_TRUE(symbol.found);
  EXPECT_EQ(symbol.bytes, EncodeUpnQrPayload(BuildUpnQrPayload(order)));
  // The symbol lies in its moved box: 67.2 mm across, 198 + 9.5 mm down.
  EXPECT_NEAR(symbol.leftMm, 67.2 + 7 * kPx, 1.0);
  EXPECT_NEAR(symbol.topMm, 207.5 + 9 * kPx, 1.0);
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
  EXPECT_EQ(refused->kind, DialogKind::Error);
  EXPECT_TRUE(sink.files().isEmpty());

  report::SetPrintSink(nullptr);  // the real printer path
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
  const auto noPrinter = PrintQr1(FullOrder(), {});
  ASSERT_TRUE(noPrinter);
  EXPECT_TRUE(noPrinter->text.contains(QStringLiteral("tiskalnik")));
}

// A second click on "Tiskaj!" while the preview of the first is open.
class ClickingAgainSink final : public report::PrintSink {
 public:
  explicit ClickingAgainSink(report::PrintSink& real) : m_real(real) {}
  report::OutputResult preview(report::PageRun& run) override {
    if (!m_inner) m_inner = PrintQr1(FullOrder(), {});
    return m_real.preview(run);
  }
  report::OutputResult print(report::PageRun& run, const report::PageProgress& p) override {
    return m_real.print(run, p);
  }
  std::optional<std::optional<PrintProblem>> m_inner;

 private:
  report::PrintSink& m_real;
};

TEST_F(Qr1PrintEndToEnd, ASecondClickWhileAPrintRunsDoesNothing) {
  SettingsStore().Write(keys::qr1::Predogled, true);
  ClickingAgainSink clicking(sink);
  report::SetPrintSink(&clicking);
  ASSERT_FALSE(PrintQr1(FullOrder(), {}));
  report::SetPrintSink(&sink);
  ASSERT_TRUE(clicking.m_inner.has_value());
  EXPECT_FALSE(clicking.m_inner->has_value());
  EXPECT_EQ(sink.previews(), 1);
  EXPECT_EQ(sink.prints(), 0);
  // And once the first is over, the button works again.
  ASSERT_FALSE(PrintQr1(FullOrder(), {}));
  EXPECT_EQ(sink.previews(), 2);
}

TEST_F(Qr1PrintEndToEnd, DataTheChecksDoubtIsAskedAboutAndMayStillBePrinted) {
  PaymentOrder order = FullOrder();
  order.placnik.naziv = QStringLiteral(u"Иван");
  order.namen = QStringLiteral(u"Darilo 🎁");
  order.prejemnik.iban = QStringLiteral("029220012345671");
  messages.Answer(false);
  ASSERT_FALSE(PrintQr1(order, {}));
  ASSERT_EQ(messages.shown().size(), 1);
  EXPECT_EQ(messages.shown()[0].kind, DialogKind::Confirmation);
  EXPECT_EQ(messages.texts()[0].toStdString(),
            QStringLiteral(u"Podatki naloga morda niso pravilni:\n\n"
                           u"Naziv plačnika: Znakov »Иван« QR koda ne more zapisati; v kodi "
                           u"bodo zapisani kot »?«.\n"
                           u"Namen plačila: Znakov »🎁« QR koda ne more zapisati; v kodi bodo "
                           u"zapisani kot »?«.\n"
                           u"IBAN prejemnika: Kontrolni cifri računa se ne ujemata z ostalimi: "
                           u"preverite, ali je katera cifra napačna ali sta dve zamenjani.\n\n"
                           u"Želite vseeno tiskati?")
                .toStdString());
  EXPECT_TRUE(sink.files().isEmpty()) << "the user chose not to go on";
  messages.Answer(true);
  ASSERT_FALSE(PrintQr1(order, {}));
  EXPECT_EQ(sink.prints(), 1);
  // Slovenian letters and the other letters of the code page pass silently.
  messages.clear();
  order = FullOrder();
  order.placnik.naziv = QStringLiteral(u"Čuk Šime Žan, Dvořák Łukasz");
  ASSERT_FALSE(PrintQr1(order, {}));
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Poslano na tiskalnik »PDF«.")});
}

}  // namespace
}  // namespace nalogar
