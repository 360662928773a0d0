// "Tiskaj!" of the OCR windows through the print seam, read back from the PDF.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "forms/common/PanelPrint.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsKeys.h"
#include "support/PdfFilePrintSink.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/StoredPrintKeys.h"

namespace nalogar {
namespace {

// "Tiskaj!" of an OCR window with these parts and print switches.
std::optional<PrintProblem> PrintOcrSheet(const SheetForm& form,
                                          const std::vector<SwitchedPart>& parts) {
  std::vector<WindowPart> window;
  for (const SwitchedPart& part : parts)
    window.push_back({part.order, int(window.size()) + 1, part.print, {}});
  return PrintWindowParts(form, window);
}

class OcrPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore store;
    for (const keys::OcrKeys& k : {keys::ocr1, keys::ocr2, keys::ocr3}) {
      store.Write(k.ZamikLevo, 0);
      store.Write(k.ZamikGor, 0);
      store.Write(k.Predogled, false);
      store.Write(k.TiskajOCR, true);
    }
  }

  QTemporaryDir dir;
  test::PdfFilePrintSink sink{dir.path()};
  test::ScriptedPresenter messages;
};

TEST_F(OcrPrint, APartLeftOutIsStillCheckedAndPrintsBlank) {
  FormPart upper = test::FullOcrPart();
  upper.order.kodanamena = QStringLiteral("XXXX");
  FormPart lower = test::FullOcrPart();
  lower.order.prejemnik.ref2 = QStringLiteral("779");
  {
    test::ScopedPrintSink installed(sink);
    const auto refused = PrintOcrSheet(Form("ocr2"), {{upper, false}, {lower, true}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text,
              QStringLiteral(u"Napačna koda namena (zgornji del), prosimo preverite."));
    EXPECT_EQ(refused->kind, DialogKind::Warning);
    EXPECT_TRUE(sink.files().isEmpty());

    upper.order.kodanamena = QStringLiteral("OTHR");
    ASSERT_FALSE(PrintOcrSheet(Form("ocr2"), {{upper, false}, {lower, true}}));
  }
  ASSERT_EQ(sink.prints(), 1);
  const auto words = test::ReadPdfWords(sink.files().last());
  ASSERT_FALSE(words.empty());
  // The upper form stays blank, its OCR line and web address too.
  for (const test::PdfWord& w : words) EXPECT_GT(w.top, 170.0) << w.text.toStdString();
  const test::PdfWord* reference = test::FindWord(words, QStringLiteral("0000000000779l"));
  ASSERT_TRUE(reference);
  EXPECT_NEAR(reference->top, 261.9, 0.1);
  EXPECT_NEAR(reference->right, 101.1, 0.1);
}

TEST_F(OcrPrint, SettingsOfTheFormDecidePreviewAndOcrLine) {
  SettingsStore().Write(keys::ocr3.Predogled, true);
  SettingsStore().Write(keys::ocr3.TiskajOCR, false);
  const FormPart part = test::FullOcrPart();
  {
    test::ScopedPrintSink installed(sink);
    ASSERT_FALSE(PrintOcrSheet(Form("ocr3"), {{part, false}, {part, true}, {part, false}}));
  }
  ASSERT_EQ(sink.previews(), 1);
  EXPECT_EQ(sink.prints(), 0);
  // The preview shows the blank form's picture (its captions are text) and
  // of the orders only the middle one's.
  const auto words = test::ReadPdfWords(sink.files()[0]);
  EXPECT_TRUE(test::FindWord(words, QStringLiteral("POTRDILO")));
  for (const test::PdfWord& w : words) {
    if (w.text == QStringLiteral("Novak")) {
      EXPECT_GT(w.top, 99.0);
    }
  }
  const QImage blank = test::RasterizePdf(sink.files()[0], 100);
  ASSERT_FALSE(blank.isNull());
  // The payer's reference box of the upper form, tinted on the blank form.
  EXPECT_NE(blank.pixelColor(qRound(100 / 25.4 * 100), qRound(15 / 25.4 * 100)), QColor(Qt::white));
  const test::PdfWord* amount = test::FindWord(words, QStringLiteral("***1234,56"));
  ASSERT_TRUE(amount);
  EXPECT_GT(amount->top, 99.0);
  EXPECT_LT(amount->top, 198.0);
  EXPECT_FALSE(test::FindWord(words, QStringLiteral("56m")));
}

}  // namespace
}  // namespace nalogar
