#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/report/ReportFonts.h"

namespace nalogar::report {
namespace {

// Every face a layout names must resolve to an installed face whose advance
// widths are those of the named face, or texts would overrun their boxes.
struct FaceCase {
  const char* family;
  bool bold;
  const char* installed;  // the face expected where the named one is missing
  double zeroAdvanceEm;   // advance of "0" in em of the named face
};

constexpr FaceCase kFaces[] = {
    {"Courier New", false, "Liberation Mono", 0.6},
    {"Courier New", true, "Liberation Mono", 0.6},
    {"Arial", false, "Liberation Sans", 0.556},
    {"Arial Narrow", false, "Liberation Sans Narrow", 0.456},
    {"Segoe UI Semibold", true, "Lato Semibold", 0.0},
    // The OCR line's boxes are made for 7 points a character at 11 points.
    {"OCR_A BT", false, "OCRA", 7.0 / 11.0},
};

TEST(ReportFonts, EveryNamedFaceResolvesToAnInstalledTwin) {
  QTemporaryDir dir;
  QPdfWriter device(dir.filePath(QStringLiteral("m.pdf")));
  device.setResolution(1200);
  for (const FaceCase& c : kFaces) {
    SCOPED_TRACE(c.family);
    const QFont font = ResolveFont({QString::fromLatin1(c.family), 100, c.bold});
    const QFontInfo info(font);
    const QString family = QString::fromLatin1(c.family);
    EXPECT_TRUE(info.family() == family || info.family() == QString::fromLatin1(c.installed))
        << info.family().toStdString();
    if (c.zeroAdvanceEm > 0) {
      const QFontMetricsF fm(font, &device);
      const double em = 100.0 * 1200 / 72;
      EXPECT_NEAR(fm.horizontalAdvance(QStringLiteral("0")) / em, c.zeroAdvanceEm, 0.002);
    }
  }
}

TEST(ReportFonts, ThirtyThreeCharactersFitTheNarrowestBoxes) {
  QTemporaryDir dir;
  QPdfWriter device(dir.filePath(QStringLiteral("m.pdf")));
  device.setResolution(1200);
  const double pxPerMm = 1200 / 25.4;
  // The receipt's 7-point lines are 49.2 mm wide, the order's 10-point ones 98.2 mm.
  const struct {
    double points;
    double boxMm;
  } boxes[] = {{7, 49.2}, {10, 98.2}};
  for (const auto& b : boxes) {
    const QFontMetricsF fm(ResolveFont({QStringLiteral("Courier New"), b.points, true}), &device);
    EXPECT_LE(fm.horizontalAdvance(QString(33, QChar(u'Š'))) / pxPerMm, b.boxMm) << b.points;
  }
}

}  // namespace
}  // namespace nalogar::report
