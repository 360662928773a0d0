// The test sheet of every form, written to PDF through the output the
// prints use and read back with poppler: its outlines must lie where a real
// print puts the boxes, with the same offsets.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/PdfLineProbe.h"
#include "platform/ReportPdfProbe.h"
#include "platform/report/ReportOutput.h"
#include "sheets/CalibrationSheet.h"
#include "sheets/SheetForms.h"
#include "sheets/SheetRun.h"
#include "support/SampleOrders.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using report::Report;
using report::ReportItem;
constexpr double kPx = 25.4 / 96;

// Offsets that move every kind of item differently: the general one, the
// middle part's own and the QR symbol's.
PrintSettings Shifted() {
  PrintSettings s;
  s.general = {10, -4};
  s.parts[1] = {3, 6};
  s.qr = {0, 8};
  s.envelope = {-5, 12};
  return s;
}

class CalibrationSheetPdf : public ::testing::Test {
 protected:
  QTemporaryDir dir;

  QString Write(const Report& page, const QString& name) {
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    report::FixedPageRun run(page);
    EXPECT_TRUE(report::WritePdf(run, pdf).ok());
    return pdf;
  }

  // A real print of the form with every part filled, the single QR sheet
  // with a letter and the envelope address.
  PreparedRun RealPrint(const SheetForm& form, const PrintSettings& s) {
    SheetOrders sheet;
    for (int part = 0; part < form.parts(); ++part)
      sheet.parts.emplace_back(form.symbols ? FormPart(test::FullOrder()) : test::FullOcrPart());
    if (form.name == QStringLiteral("qr1")) {
      sheet.envelope = true;
      sheet.letter = dir.filePath(QStringLiteral("pismo.rtf"));
      test::WriteBytes(sheet.letter, "{\\rtf1\\ansi\\f0 Pismo.\\par}");
    }
    return PrepareSheetRun(form, {sheet}, s);
  }
};

TEST_F(CalibrationSheetPdf, OutlinesAndNamesLieOnTheBoxesOfARealPrint) {
  for (const PrintSettings& s : {PrintSettings{}, Shifted()}) {
    for (const SheetForm* form : SheetForms()) {
      SCOPED_TRACE(form->name.toStdString() + (s == PrintSettings{} ? " plain" : " shifted"));
      const QString pdf = Write(CalibrationSheet(form->layout(), s), form->name);
      const std::vector<QRectF> strokes = test::ReadPdfStrokes(pdf);
      const std::vector<test::PdfWord> words = test::ReadPdfWords(pdf);

      PreparedRun real = RealPrint(*form, s);
      ASSERT_TRUE(real.run) << (real.refusal ? real.refusal->message.toStdString() : "");
      QString error;
      const Report* printed = real.run->page(0, error);
      ASSERT_TRUE(printed) << error.toStdString();
      int boxes = 0;
      for (const ReportItem& item : printed->items()) {
        if (item.screenOnly) continue;
        SCOPED_TRACE(item.name.toStdString());
        const QRectF box = printed->sheetBoxMm(item);
        EXPECT_LT(test::DistanceToStroke(strokes, box), 0.02);
        const test::PdfWord* name = test::FindWord(words, item.name);
        ASSERT_TRUE(name);
        EXPECT_NEAR(name->left, box.left() + calibration::kLabelInsetMm, 0.05);
        EXPECT_NEAR(name->top, box.top() + calibration::kLabelInsetMm, 0.05);
        ++boxes;
      }
      EXPECT_GT(boxes, 20);
    }
  }
}

TEST_F(CalibrationSheetPdf, OffsetsMoveTheOutlinesScaleAndCrosses) {
  const auto stroke = [](const std::vector<QRectF>& strokes, QRectF box) {
    return test::DistanceToStroke(strokes, box);
  };
  // The triple sheet: each part by the general and its own offset, the
  // symbols by the QR offset too; the scale by the general offset only.
  const std::vector<QRectF> plain =
      test::ReadPdfStrokes(Write(CalibrationSheet(Form("qr3").layout(), {}), "plain"));
  const std::vector<QRectF> shifted =
      test::ReadPdfStrokes(Write(CalibrationSheet(Form("qr3").layout(), Shifted()), "shifted"));
  struct Case {
    const char* what;
    QRectF box;     // with no offsets
    double dx, dy;  // layout pixels
  };
  const Case cases[] = {
      {"lPlIBAN", {106.9, 7.1, 69.1, 4.5}, 10, -4},
      {"l2PlIBAN", {106.9, 106.4, 69.1, 4.5}, 13, 2},
      {"imgQR2", {66.1, 109.0, 32.5, 32.5}, 13, 10},
      {"imgQR3", {66.1, 207.7, 32.5, 32.5}, 10, 4},
      {"tick at 100 mm", {100.0, 0.0, 0.0, calibration::kScaleTenMm}, 10, -4},
      {"tick at 57 mm down", {0.0, 57.0, calibration::kScaleTickMm, 0.0}, 10, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(stroke(plain, c.box), 0.02);
    EXPECT_LT(stroke(shifted, c.box.translated(c.dx * kPx, c.dy * kPx)), 0.02);
    EXPECT_GT(stroke(shifted, c.box), 0.5);
  }

  // The single QR form's corners: its items reach from the receipt's left
  // edge (5.3 mm) to the payer's boxes' right (205.6 mm), from the payer's
  // IBAN (203.8 mm down) to the web address's foot (292.7 mm).
  const std::vector<QRectF> single =
      test::ReadPdfStrokes(Write(CalibrationSheet(Form("qr1").layout(), Shifted()), "single"));
  const QPointF shift(10 * kPx, -4 * kPx);
  for (QPointF corner : {QPointF(5.3, 203.8), QPointF(205.6, 203.8), QPointF(5.3, 292.7)}) {
    const QPointF at = corner + shift;
    const double arm = calibration::kCrossArmMm;
    EXPECT_LT(stroke(single, QRectF(at.x() - arm, at.y(), 2 * arm, 0.0)), 0.02) << at.x();
    EXPECT_LT(stroke(single, QRectF(at.x(), at.y() - arm, 0.0, 2 * arm)), 0.02) << at.x();
  }
}

TEST(CalibrationSheet, EachFormsSettingsGetTheirLayouts) {
  EXPECT_EQ(LayoutsOfSettings(Form("qr1")),
            std::vector<const CheckedLayout*>{&Form("qr1").layout()});
  EXPECT_EQ(LayoutsOfSettings(Form("ocr1-top")),
            (std::vector<const CheckedLayout*>{&Form("ocr1-top").layout(),
                                               &Form("ocr1-bottom").layout()}));
  EXPECT_EQ(LayoutsOfSettings(Form("ocr3")),
            std::vector<const CheckedLayout*>{&Form("ocr3").layout()});
}

TEST(CalibrationSheet, MillimetresBecomeRoundedLayoutPixels) {
  struct Case {
    const char* typed;
    std::optional<int> px;  // nothing: refused
  };
  const Case cases[] = {
      {"", 0},       {"  ", 0},     {"1", 4},      {"0,5", 2},      {"0.5", 2},
      {"-1,2", -5},  {"+2,54", 10}, {"25,4", 96},  {",3", 1},       {"3,", 11},
      {"0,13", 0},   {"0,14", 1},   {"-0,14", -1}, {" -0,13 ", 0},  {"297", 1123},
      {"297,1", {}}, {"-300", {}},  {"1,2,3", {}}, {"1.000,5", {}}, {"abc", {}},
      {"1 mm", {}},  {"--1", {}},   {",", {}},     {"1e2", {}},     {"0x10", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<double> mm = ParseMillimetres(QString::fromUtf8(c.typed));
    ASSERT_EQ(mm.has_value(), c.px.has_value());
    if (mm) {
      EXPECT_EQ(MillimetresToLayoutPx(*mm), *c.px);
    }
  }
}

}  // namespace
}  // namespace nalogar
