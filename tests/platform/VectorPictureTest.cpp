#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/report/VectorPicture.h"

namespace nalogar::report {
namespace {

// Shapes only (a text would be drawn by VectorPicture itself, never from the
// picture): a filled and stroked box, a dashed line and a curve, in mm.
constexpr char kShapes[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="60mm" height="30mm" viewBox="0 0 60 30">)"
    R"(<rect x="4.8" y="5.9" width="40.2" height="11.9" fill="#fff4d6" stroke="#c4572a" )"
    R"(stroke-width="0.25"/>)"
    R"(<line x1="50.5" y1="1" x2="50.5" y2="29" stroke="#c4572a" stroke-width="0.25" )"
    R"(stroke-dasharray="1.2,0.8"/>)"
    R"(<path d="M 5 25 C 15 20 25 30 35 25" fill="none" stroke="#000" stroke-width="0.4"/>)"
    "</svg>";

QImage Sheet(int dotsPerInch) {
  QImage image(qRound(60 * dotsPerInch / 25.4), qRound(30 * dotsPerInch / 25.4),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
  image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
  image.fill(Qt::white);
  return image;
}

// The Windows build draws the blank forms from the picture the SVG renderer
// recorded: on the screen and on a printer's or a PDF's finer grid alike it
// must draw what the SVG draws, in the same place and at the same size.
TEST(VectorPicture, ItsShapesAsAPictureDrawAsTheSvgAtAnyResolution) {
  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("shapes.svg"));
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kShapes);
  file.close();
  const VectorPicture picture(svg);
  ASSERT_TRUE(picture.isValid());
  const QString recorded = VectorPicture::ShapesFile(svg);
  ASSERT_TRUE(picture.saveShapes(recorded));
  QPicture shapes;
  ASSERT_TRUE(shapes.load(recorded));

  for (const int dotsPerInch : {96, 300, 1200}) {
    SCOPED_TRACE(dotsPerInch);
    QImage fromSvg = Sheet(dotsPerInch);
    QImage fromPicture = fromSvg;
    // Drawn in mm on both, as the report renderer does.
    const double dotsPerMm = dotsPerInch / 25.4;
    {
      QPainter painter(&fromSvg);
      painter.scale(dotsPerMm, dotsPerMm);
      picture.render(painter, QRectF(0, 0, 60, 30));
    }
    {
      QPainter painter(&fromPicture);
      painter.scale(dotsPerMm, dotsPerMm);
      DrawShapesPicture(painter, shapes, QRectF(0, 0, 60, 30), QRectF(0, 0, 60, 30));
    }
    // The two ways round the transform differ in the last bit, so an edge's
    // smoothing may differ by a level or two; a misplaced or missing shape
    // differs by far more.
    int differ = 0;
    for (int y = 0; y < fromSvg.height(); ++y) {
      for (int x = 0; x < fromSvg.width(); ++x) {
        const QRgb a = fromSvg.pixel(x, y);
        const QRgb b = fromPicture.pixel(x, y);
        if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
            std::abs(qBlue(a) - qBlue(b)) > 8)
          ++differ;
      }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_NE(fromPicture, Sheet(dotsPerInch)) << "nothing drawn";
  }
}

}  // namespace
}  // namespace nalogar::report
