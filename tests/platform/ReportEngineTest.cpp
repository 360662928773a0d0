/*
 * Tests of the report engine. Report items are placed in mm, and pixel moves are converted at 96
 * px per inch. Reports hold named items and bands, and WritePdf output is checked by reading word
 * positions back from the file. Screen-only items, QR modules drawn module by module, and
 * multi-page runs with progress, failure and stopping are checked too. The print preview dialog is
 * driven from a zero-delay timer that inspects it, prints from it to a PDF, and closes it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include "platform/ReportPdfProbe.h"
#include "platform/print/PrintOutput.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"

namespace nalogar::report {
namespace {

using test::FindWord;
using test::ReadPdfWords;

// Builds a text item with the given name, box in mm and text, in a Courier New font of the given
// point size.
ReportItem Label(const QString& name, BoxMm box, const QString& text, double points = 10) {
  ReportItem i;
  i.name = name;
  i.box = box;
  i.text = text;
  i.font = {QStringLiteral("Courier New"), points, true};
  return i;
}

// A page with a band at 100 mm and items of every text placement.
Report Sample() {
  Report r(QStringLiteral("Vzorec"));
  // A 100 mm top margin and a title band; items not anchored to the page move down by 100 mm, so
  // LEVO at 4.5 mm ends up at 104.5 mm.
  r.setTopMarginMm(100.0);
  r.setBand(BandKind::Title, 99.0);
  r.add(Label(QStringLiteral("left"), {12.3, 4.5, 60, 4.5}, QStringLiteral("LEVO")));
  ReportItem right =
      Label(QStringLiteral("right"), {100.0, 20.0, 50.0, 4.5}, QStringLiteral("DESNO"));
  right.align = HAlign::Right;
  r.add(right);
  ReportItem sized =
      Label(QStringLiteral("sized"), {150.0, 30.0, 20.0, 5.0}, QStringLiteral("OKNO"));
  sized.align = HAlign::Right;
  // Right-aligned and auto-sized: the right edge stays at 150 + 20 = 170 mm, whatever width the
  // text needs.
  sized.autoSize = true;
  sized.font = {QStringLiteral("OCR_A BT"), 11, false};
  r.add(sized);
  ReportItem page = Label(QStringLiteral("page"), {26.5, 52.9, 0, 4.8}, QStringLiteral("Naslov"));
  // Anchored to the page, so it is not shifted by the margin and stays at 26.5, 52.9 mm.
  page.anchor = Anchor::Page;
  page.autoSize = true;
  page.font = {QStringLiteral("Segoe UI Semibold"), 10, true};
  r.add(page);
  // Box top 60 mm, which is 160 mm on the page; its bottom at 166.1 mm is the limit checked for
  // the second line.
  ReportItem memo = Label(QStringLiteral("memo"), {5.3, 60.0, 49.2, 6.1}, {}, 7);
  memo.kind = ItemKind::Memo;
  // 40 characters at 7 pt do not fit 49.2 mm: the line breaks at the blank.
  memo.lines = {QStringLiteral("PRVIDEL-PRVIDEL-PRVIDEL DRUGIDEL-DRUGIDEL")};
  r.add(memo);
  ReportItem off = Label(QStringLiteral("off"), {5.0, 80.0, 40.0, 4.5}, QStringLiteral("SKRITO"));
  // A disabled item must not appear in the PDF.
  off.enabled = false;
  r.add(off);
  return r;
}

class ReportEngine : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST(ReportModel, MovesAndSizesInLayoutPixelsWithoutRounding) {
  ReportItem i;
  i.box = {64.3, 58.2, 124.6, 4.5};
  i.moveByPx(10, -4);
  // 10 px at 96 per inch is 10 × 25.4 / 96 ≈ 2.646 mm.
  EXPECT_NEAR(i.box.left, 64.3 + 10 * 25.4 / 96, 1e-12);
  EXPECT_NEAR(i.box.top, 58.2 - 4 * 25.4 / 96, 1e-12);
  for (int k = 0; k < 1000; ++k) i.moveByPx(1, 1);
  // A thousand steps forward and back return to within 1e-9 mm, because the box is kept in mm as
  // doubles with no rounding to pixels.
  for (int k = 0; k < 1000; ++k) i.moveByPx(-1, -1);
  EXPECT_NEAR(i.box.left, 64.3 + 10 * 25.4 / 96, 1e-9);
  i.setLeftPx(40);
  i.setWidthPx(714);
  // 40 px is 40 × 25.4 / 96 ≈ 10.5833 mm, and 714 px is 188.9125 mm.
  EXPECT_NEAR(i.box.left, 10.5833, 1e-4);
  EXPECT_NEAR(i.box.width, 188.9125, 1e-4);
  EXPECT_DOUBLE_EQ(i.leftPx(), 40.0);
}

TEST(ReportModel, RefusesADuplicateNameAndPlacesBands) {
  Report r(QStringLiteral("t"));
  r.setTopMarginMm(195.0);
  ReportItem qr;
  qr.name = QStringLiteral("qr");
  qr.kind = ItemKind::Qr;
  r.add(qr);
  // Adding a second item named "qr" throws and leaves one item; looking up an unknown name throws
  // too.
  EXPECT_THROW(r.add(qr), std::logic_error);
  EXPECT_EQ(r.items().size(), 1u);
  // An item with a default box sits at the top margin, 195 mm, on the sheet.
  EXPECT_EQ(r.sheetBoxMm(r.item(QStringLiteral("qr"))).top(), 195.0);
  r.setBand(BandKind::Summary, 99.0);
  // After a summary band with height 99 is set, the band is expected to start at 198 mm.
  EXPECT_EQ(r.bandTopMm(), 198.0);
  EXPECT_THROW(r.item(QStringLiteral("none")), std::logic_error);
}

TEST_F(ReportEngine, PdfPutsEveryTextAtItsBoxCorner) {
  const Report r = Sample();
  ASSERT_TRUE(WritePdf(r, path("sample.pdf")).ok());
  const auto words = ReadPdfWords(path("sample.pdf"));

  const auto* left = FindWord(words, QStringLiteral("LEVO"));
  ASSERT_TRUE(left);
  EXPECT_NEAR(left->left, 12.3, 0.1);
  EXPECT_NEAR(left->top, 104.5, 0.1);
  const auto* right = FindWord(words, QStringLiteral("DESNO"));
  ASSERT_TRUE(right);
  EXPECT_NEAR(right->right, 150.0, 0.1);
  EXPECT_NEAR(right->top, 120.0, 0.1);
  const auto* sized = FindWord(words, QStringLiteral("OKNO"));
  ASSERT_TRUE(sized);
  EXPECT_NEAR(sized->right, 170.0, 0.1);  // keeps its right edge
  const auto* page = FindWord(words, QStringLiteral("Naslov"));
  ASSERT_TRUE(page);
  EXPECT_NEAR(page->left, 26.5, 0.1);
  EXPECT_NEAR(page->top, 52.9, 0.1);

  const auto* first = FindWord(words, QStringLiteral("PRVIDEL-PRVIDEL-PRVIDEL"));
  const auto* second = FindWord(words, QStringLiteral("DRUGIDEL-DRUGIDEL"));
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(first->left, 5.3, 0.1);
  EXPECT_NEAR(second->left, 5.3, 0.1);
  EXPECT_GT(second->top, first->top + 2.0);
  EXPECT_LT(second->bottom, 166.1 + 0.2);

  EXPECT_FALSE(FindWord(words, QStringLiteral("SKRITO")));
}

TEST_F(ReportEngine, ScreenOnlyItemsNeverReachPaper) {
  Report r(QStringLiteral("t"));
  QImage red(8, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  ReportItem bg;
  bg.name = QStringLiteral("bg");
  bg.kind = ItemKind::Image;
  bg.anchor = Anchor::Page;
  bg.box = {0, 0, 100, 100};
  bg.image = red;
  bg.screenOnly = true;
  r.add(bg);
  // At 50 dpi, 100 px is 2 inches, or 50.8 mm, well inside the 100 mm image.
  const QPoint inside(100, 100);  // 50 dpi: about 50 mm in
  EXPECT_EQ(RenderToImage(r, 50, RenderMode::Screen).pixelColor(inside), QColor(Qt::red));
  // Paper mode leaves out the screen-only image, so the page stays white.
  EXPECT_EQ(RenderToImage(r, 50, RenderMode::Paper).pixelColor(inside), QColor(Qt::white));
}

TEST_F(ReportEngine, DrawsTheSymbolModuleByModule) {
  Report r(QStringLiteral("t"));
  ReportItem qr;
  qr.name = QStringLiteral("qr");
  qr.kind = ItemKind::Qr;
  qr.anchor = Anchor::Page;
  qr.box = {10, 10, 30, 30};
  const std::uint8_t modules[] = {1, 0, 1, 0, 1, 0, 1, 1, 0};
  qr.modules.picture = SymbolPicture(3, 3, modules);
  r.add(qr);
  // 254 dpi is 10 px per mm; the box starts at 10 mm, or 100 px, and each of the 3 modules spans
  // 10 mm, or 100 px, so the centre of module (row, col) lies at 100 + col × 100 + 50.
  const QImage image = RenderToImage(r, 254, RenderMode::Paper);  // 10 px per mm
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const QPoint centre(100 + col * 100 + 50, 100 + row * 100 + 50);
      const bool dark = modules[row * 3 + col] != 0;
      EXPECT_EQ(image.pixelColor(centre), dark ? QColor(Qt::black) : QColor(Qt::white))
          << row << "," << col;
    }
  }
}

TEST_F(ReportEngine, UnwritablePdfIsAnErrorAndLeavesNoFile) {
  const QString target = path("missing-folder/out.pdf");
  // Writing into a folder that does not exist must fail with a message and leave no file behind.
  const OutputResult result = WritePdf(Sample(), target);
  ASSERT_TRUE(result.error);
  EXPECT_TRUE(result.error->text.contains(QStringLiteral("ni mogoče zapisati")));
  EXPECT_FALSE(QFile::exists(target));
}

// A run of pages, each built when asked for; page `failAt` cannot be made.
class CountingRun final : public PageRun {
 public:
  // failAt −1 matches no page index, so by default every page can be built.
  CountingRun(int pages, int failAt = -1) : m_pages(pages), m_failAt(failAt) {}
  QString jobName() const override { return QStringLiteral("Vrsta"); }
  int pageCount() const override { return m_pages; }
  using PageRun::page;
  const Report* page(int index, RenderMode, QString& error) override {
    if (index == m_failAt) {
      error = QStringLiteral("ni simbola");
      return nullptr;
    }
    // Each call replaces the previous page, so only the last built page stays alive.
    m_page = std::make_unique<Report>(QStringLiteral("Vrsta"));
    m_page->add(Label(QStringLiteral("n"), {20, 20, 60, 5}, QStringLiteral("STRAN%1").arg(index)));
    // Counts the pages built, so a test can tell that no page was built beyond a stop.
    ++built;
    return m_page.get();
  }
  int built = 0;

 private:
  int m_pages;
  int m_failAt;
  std::unique_ptr<Report> m_page;
};

TEST_F(ReportEngine, ARunBecomesOneFileOfPagesInOrder) {
  CountingRun run(3);
  std::vector<int> told;
  const OutputResult result =
      WritePdf(run, path("run.pdf"), RenderMode::Paper, [&told](int done, int count) {
        EXPECT_EQ(count, 3);
        told.push_back(done);
        return true;
      });
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.pagesOut, 3);
  EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
  // Page numbers start at 1 while run indices start at 0, so page 1 carries STRAN0.
  for (int page = 1; page <= 3; ++page)
    EXPECT_TRUE(
        FindWord(ReadPdfWords(path("run.pdf"), page), QStringLiteral("STRAN%1").arg(page - 1)))
        << page;
}

TEST_F(ReportEngine, AFailedOrStoppedRunKeepsTheFileThatWasThere) {
  const QString target = path("kept.pdf");
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("staro");
  old.close();
  // Page 3 fails, and the error text returned by page() becomes the result's error.
  CountingRun failing(5, 3);
  const OutputResult failed = WritePdf(failing, target);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->text, QStringLiteral("ni simbola"));
  CountingRun stopped(5);
  const OutputResult stop =
      WritePdf(stopped, target, RenderMode::Paper, [](int done, int) { return done < 2; });
  EXPECT_TRUE(stop.stopped);
  EXPECT_EQ(stop.pagesOut, 2);
  EXPECT_EQ(stopped.built, 2);
  CountingRun empty(0);
  // A run of no pages is an error as well.
  EXPECT_TRUE(WritePdf(empty, target).error);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  // After the failure, the stop and the empty run, the old file still holds "staro".
  EXPECT_EQ(old.readAll(), QByteArray("staro"));
}

TEST_F(ReportEngine, MissingPrinterIsAClearMessage) {
  // Runs only where no default printer is installed.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
  const Report sample = Sample();
  FixedPageRun run(sample);
  const OutputResult result = PrintToDefaultPrinter(run);
  ASSERT_TRUE(result.error);
  EXPECT_TRUE(result.error->text.contains(QStringLiteral("tiskalnik")));
}

TEST_F(ReportEngine, PreviewShowsScreenItemsAndPrintsWithoutThem) {
  Report r = Sample();
  ReportItem bg = Label(QStringLiteral("bg"), {5, 5, 80, 10}, QStringLiteral("OZADJE"));
  bg.screenOnly = true;
  bg.background = Qt::red;
  r.add(bg);

  QSize size;
  bool normal = false;
  QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
  bool redShown = false;
  bool firstIsPrint = false;
  const QString printed = path("from-preview.pdf");
  // Runs once ShowPreview's modal dialog has started its event loop; it records the dialog's
  // state, prints to PDF, and rejects the dialog so that ShowPreview returns.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    size = dialog->size();
    normal = dialog->windowState() == Qt::WindowNoState;
    auto* view = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_TRUE(view);
    zoom = view->zoomMode();
    // Print is the toolbar's first button, not hidden in its overflow.
    auto* toolbar = dialog->findChild<QToolBar*>();
    ASSERT_TRUE(toolbar);
    firstIsPrint =
        toolbar->actions().first()->text().contains(QStringLiteral("Print"), Qt::CaseInsensitive) ||
        toolbar->actions().first()->text().contains(QStringLiteral("Natisni"), Qt::CaseInsensitive);
    const QImage shot = view->grab().toImage();
    // Samples every second pixel, looking for a strong red that shows the screen-only background
    // in the preview.
    for (int y = 0; y < shot.height() && !redShown; y += 2)
      for (int x = 0; x < shot.width() && !redShown; x += 2) {
        const QColor c = shot.pixelColor(x, y);
        redShown = c.red() > 200 && c.green() < 80 && c.blue() < 80;
      }
    // Sends the dialog's printer to a PDF file, so the printed page can be read back.
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    dialog->printer()->setOutputFileName(printed);
    view->print();
    dialog->reject();
  });
  FixedPageRun run(r);
  const OutputResult result = ShowPreview(run);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.pagesOut, 1);
  // 500 high, and wide enough for the whole toolbar, 600 at the least.
  EXPECT_GE(size.width(), 600);
  EXPECT_EQ(size.height(), 500);
  EXPECT_TRUE(normal);
  EXPECT_EQ(zoom, QPrintPreviewWidget::FitInView);
  EXPECT_TRUE(redShown);
  EXPECT_TRUE(firstIsPrint);
  const auto words = ReadPdfWords(printed);
  EXPECT_TRUE(FindWord(words, QStringLiteral("LEVO")));
  // Printed from the preview, the page has the normal text but not the screen-only one.
  EXPECT_FALSE(FindWord(words, QStringLiteral("OZADJE")));
}

TEST_F(ReportEngine, AFailedPrintFromThePreviewComesBackAsAMessage) {
  Report r = Sample();
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
    // A file in a folder that does not exist cannot be written, so printing from the preview must
    // come back as an error containing "ni dosegljiv".
    dialog->printer()->setOutputFileName(path("no-such-folder/out.pdf"));
    dialog->findChild<QPrintPreviewWidget*>()->print();
    dialog->reject();
  });
  FixedPageRun run(r);
  const OutputResult result = ShowPreview(run);
  ASSERT_TRUE(result.error);
  EXPECT_TRUE(result.error->text.contains(QStringLiteral("ni dosegljiv")));
}

}  // namespace
}  // namespace nalogar::report
