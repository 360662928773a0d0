// "Shrani PDF" in the print preview: the sheet on show into a file the user
// chooses, with the blank form behind or without it, read back with
// independent readers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <optional>

#include "core/UpnQrPayload.h"
#include "platform/ReportPdfProbe.h"
#include "platform/print/PrintOutput.h"
#include "platform/settings/SettingsKeys.h"
#include "sheets/CalibrationSheet.h"
#include "sheets/SheetRun.h"
#include "shell/FileDialog.h"
#include "shell/PdfSave.h"
#include "support/QrReadBack.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"

namespace nalogar {
namespace {

// Pixels in the blank form's colours; the filled boxes and the symbol are
// black on white, so grey is all a sheet without its form may show.
int TintedPixels(const QImage& page) {
  int tinted = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 12)
        ++tinted;
    }
  return tinted;
}

class PdfSave : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore().DeleteValue(keys::pdf::ObrazecVOzadju.path);
    SetFileChooser([this](QWidget*, const FileDialogRequest& request) {
      requests << request;
      return answer;
    });
    report::SetPreviewToolbarExtension(&AddPdfSaving);
  }
  void TearDown() override {
    SetFileChooser(nullptr);
    report::SetPreviewToolbarExtension({});
  }

  // The single QR sheet of the order, as the print action makes it.
  static PreparedRun Sheet(const PaymentOrder& order) {
    return PrepareSheetRun(Form("qr1"), {SheetOrders::Of(FormPart(order))},
                           ReadPrintSettings(Form("qr1").settings));
  }

  // Opens the preview of the run and, in it, sets the form choice (when
  // given), saves, and closes. Returns whether the choice was on at first.
  bool SaveFromPreview(report::PageRun& run, std::optional<bool> withForm = {}) {
    bool shownOn = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dialog);
      auto* form = dialog->findChild<QCheckBox*>("cObrazec");
      auto* save = dialog->findChild<QAction*>("sbShraniPDF");
      dialog->reject();
      ASSERT_TRUE(form && save);
      EXPECT_EQ(form->text(), QStringLiteral("Z obrazcem v ozadju"));
      EXPECT_EQ(save->text(), QStringLiteral("Shrani PDF"));
      shownOn = form->isChecked();
      if (withForm) form->setChecked(*withForm);
      save->trigger();
    });
    report::ShowPreview(run);
    return shownOn;
  }

  QTemporaryDir dir;
  QString answer;
  QList<FileDialogRequest> requests;
  test::ScriptedPresenter messages;
};

TEST_F(PdfSave, TheSheetWithItsFormReadsAsTheOrderAndTheNameGetsItsSuffix) {
  const PaymentOrder order = test::FullOrder();
  PreparedRun prepared = Sheet(order);
  ASSERT_TRUE(prepared.run);
  answer = dir.filePath(QStringLiteral("nalog"));
  EXPECT_TRUE(SaveFromPreview(*prepared.run));  // on by default

  const QString pdf = dir.filePath(QStringLiteral("nalog.pdf"));
  ASSERT_TRUE(QFile::exists(pdf));
  ASSERT_EQ(requests.size(), 1);
  EXPECT_TRUE(requests[0].save);
  EXPECT_TRUE(QFileInfo(requests[0].defaultName).fileName().startsWith(u"EnojniUPN_"_qs));
  EXPECT_TRUE(requests[0].defaultName.endsWith(u".pdf"_qs));
  EXPECT_EQ(messages.texts(),
            QStringList{
                QStringLiteral(u"Shranjeno v datoteko »%1«.").arg(QDir::toNativeSeparators(pdf))});
  EXPECT_EQ(messages.shown()[0].kind, DialogKind::Information);

  const test::FoundQr symbol = test::FindQrOnPage(test::RasterizePdf(pdf, 300), 300);
  ASSERT_TRUE(symbol.found);
  EXPECT_EQ(symbol.bytes, EncodeUpnQrPayload(BuildUpnQrPayload(order)));
  // Every filled box in its place, on the blank form with its captions.
  QString error;
  const report::Report* sheet = prepared.run->page(0, error);
  ASSERT_TRUE(sheet);
  const auto words = test::ReadPdfWords(pdf);
  int texts = 0;
  for (const report::ReportItem& item : sheet->items()) {
    const QString text = item.kind == report::ItemKind::Memo ? item.lines.value(0) : item.text;
    if (!item.isText() || !item.enabled || text.isEmpty()) continue;
    EXPECT_LT(test::DistanceToItem(words, *sheet, item), 0.1) << item.name.toStdString();
    ++texts;
  }
  EXPECT_EQ(texts, 29);  // every text but the unticked "Dvig" and the envelope's address
  for (const char* caption : {"POTRDILO", "Univerzalni", "Referenca"})
    EXPECT_TRUE(test::FindWord(words, QString::fromUtf8(caption))) << caption;
  EXPECT_GT(TintedPixels(test::RasterizePdf(pdf, 30)), 1000);
}

TEST_F(PdfSave, WithoutTheFormOnlyTheFilledBoxesAreDrawnAndTheChoiceIsRemembered) {
  PreparedRun prepared = Sheet(test::FullOrder());
  answer = dir.filePath(QStringLiteral("brez.PDF"));  // a suffix in capitals is kept
  SaveFromPreview(*prepared.run, false);
  ASSERT_TRUE(QFile::exists(answer));
  EXPECT_FALSE(SettingsStore().Read(keys::pdf::ObrazecVOzadju));

  const auto words = test::ReadPdfWords(answer);
  EXPECT_TRUE(test::FindWord(words, QStringLiteral("Novak")));
  EXPECT_FALSE(test::FindWord(words, QStringLiteral("POTRDILO")));
  EXPECT_EQ(TintedPixels(test::RasterizePdf(answer, 30)), 0);
  EXPECT_TRUE(test::FindQrOnPage(test::RasterizePdf(answer, 300), 300).found);

  // The next preview opens with the choice made; a cancelled choice of the
  // file writes nothing and says nothing.
  answer.clear();
  messages.clear();
  EXPECT_FALSE(SaveFromPreview(*prepared.run));
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("brez.PDF")});
}

// The test sheet has no blank form to put behind it: its preview offers the
// file without the choice, which would do nothing there.
TEST_F(PdfSave, OnlyARunWithABlankFormOffersIt) {
  PreparedRun order = Sheet(test::FullOrder());
  const PrintSettings settings = ReadPrintSettings(Form("qr1").settings);
  const report::Report testSheet =
      CalibrationSheet(*LayoutsOfSettings(Form("qr1")).front(), settings);
  report::FixedPageRun calibration(testSheet);
  for (const auto& [run, offered] :
       {std::pair<report::PageRun*, bool>{order.run.get(), true}, {&calibration, false}}) {
    QToolBar toolbar;
    toolbar.addAction(QStringLiteral("Tiskaj"));
    AddPdfSaving(toolbar, *run);
    EXPECT_EQ(toolbar.findChild<QCheckBox*>("cObrazec") != nullptr, offered)
        << run->jobName().toStdString();
    auto* save = toolbar.findChild<QAction*>("sbShraniPDF");
    ASSERT_TRUE(save);
    answer = dir.filePath(offered ? QStringLiteral("nalog.pdf") : QStringLiteral("testni.pdf"));
    save->trigger();
    EXPECT_TRUE(QFile::exists(answer)) << answer.toStdString();
  }
}

TEST_F(PdfSave, AFailedWriteIsAClearMessageAndLeavesNoFile) {
  PreparedRun prepared = Sheet(test::FullOrder());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("mapa.pdf")));
  // A folder that is not there, and a name a folder has taken (which is
  // left alone, never replaced).
  const struct {
    QString target;
    const char16_t* message;
  } cases[] = {{dir.filePath(QStringLiteral("ni/nalog.pdf")), u"Datoteke »%1« ni mogoče zapisati."},
               {dir.filePath(QStringLiteral("mapa.pdf")), u"»%1« ni navadna datoteka"}};
  for (const auto& [target, message] : cases) {
    SCOPED_TRACE(target.toStdString());
    messages.clear();
    EXPECT_FALSE(SavePdf(*prepared.run, target, true));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].kind, DialogKind::Error);
    EXPECT_TRUE(messages.texts()[0].startsWith(
        QString::fromUtf16(message).arg(QDir::toNativeSeparators(target))))
        << messages.texts()[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("mapa.pdf")});
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("mapa.pdf"))).isEmpty());
  }
}

}  // namespace
}  // namespace nalogar
