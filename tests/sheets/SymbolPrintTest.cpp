// The UPN QR symbol as it reaches a printer: in the PDF one lossless picture
// of one bit per module that no reader smooths, and at a printer's 600 dpi
// sharp, readable by two independent readers, every module's edge where
// the layout puts it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "core/QrSymbol.h"
#include "core/UpnQrPayload.h"
#include "platform/ReportPdfProbe.h"
#include "sheets/SheetRun.h"
#include "support/QrReadBack.h"
#include "support/SampleOrders.h"

namespace nalogar {
namespace {

constexpr int kDpi = 600;
constexpr double kPxPerMm = kDpi / 25.4;

// The part of page 1 inside `mm`, rasterised at 600 dpi in grey by one of
// poppler's tools: pdftoppm, which scales a picture by whole device pixels
// (a module takes 9 or 10 of them), or pdftocairo, which gives every device
// pixel the module its middle lies in, as a printer's own rasteriser does.
QImage Rasterize(const char* tool, const QString& pdf, const QRectF& mm) {
  if (!test::HavePopplerTool(tool)) return {};
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("symbol"));
  const QRect px(QPoint(qFloor(mm.left() * kPxPerMm), qFloor(mm.top() * kPxPerMm)),
                 QPoint(qCeil(mm.right() * kPxPerMm), qCeil(mm.bottom() * kPxPerMm)));
  QProcess::execute(QString::fromLatin1(tool),
                    {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                     QStringLiteral("-x"), QString::number(px.left()), QStringLiteral("-y"),
                     QString::number(px.top()), QStringLiteral("-W"), QString::number(px.width()),
                     QStringLiteral("-H"), QString::number(px.height()), QStringLiteral("-f"),
                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
  QImage image(prefix + QStringLiteral(".png"));
  // Where the picture's first pixel lies on the sheet.
  image.setOffset(px.topLeft());
  return image.convertToFormat(QImage::Format_Grayscale8);
}

// What zbar reads on a picture (as text: zbar applies the symbol's ECI 4).
QString ReadWithZbar(const QImage& picture) {
  if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
    ADD_FAILURE() << "zbarimg is missing: install zbar-tools to read the symbols back";
    return {};
  }
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("symbol.png"));
  picture.save(file);
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), file});
  zbar.waitForFinished(30000);
  QString text = QString::fromUtf8(zbar.readAllStandardOutput());
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

QString Latin2(const QByteArray& bytes) { return QStringDecoder("ISO-8859-2").decode(bytes); }

// The images of page 1 as pdfimages lists them: width, height, bits per
// component, encoding and whether a reader may smooth it.
QStringList ImagesOfFirstPage(const QString& pdf) {
  QProcess list;
  list.start(QStringLiteral("pdfimages"),
             {QStringLiteral("-list"), QStringLiteral("-f"), QStringLiteral("1"),
              QStringLiteral("-l"), QStringLiteral("1"), pdf});
  list.waitForFinished(30000);
  QStringList images;
  const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split('\n');
  for (const QString& line : lines.mid(2)) {
    const QStringList c =
        line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (c.size() > 9)
      images << QStringLiteral("%1x%2 %3 bit %4 interp:%5").arg(c[3], c[4], c[7], c[8], c[9]);
  }
  return images;
}

// Where along a line of pixels the colour turns between light and dark
// nearest `expectedPx` (within two pixels); the edge lies between two
// pixels. Nothing when it does not turn there.
std::optional<double> EdgeNear(const std::vector<uchar>& line, double expectedPx) {
  std::optional<double> best;
  for (int x = qFloor(expectedPx) - 2; x <= qCeil(expectedPx) + 2; ++x) {
    if (x < 1 || x >= int(line.size())) continue;
    if ((line[std::size_t(x - 1)] < 128) == (line[std::size_t(x)] < 128)) continue;
    if (!best || std::abs(x - expectedPx) < std::abs(*best - expectedPx)) best = x;
  }
  return best;
}

// Pixels neither black nor white inside the symbol's box, a pixel in from
// its edge (where a rasteriser may blend the picture's border).
int GreyInside(const QImage& picture, const QRectF& box) {
  const QRect inside = QRectF(box.topLeft() * kPxPerMm, box.bottomRight() * kPxPerMm)
                           .toAlignedRect()
                           .adjusted(2, 2, -2, -2)
                           .translated(-picture.offset());
  int grey = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (const uchar v = picture.constScanLine(y)[x]; v > 0 && v < 255) ++grey;
  return grey;
}

struct Edges {
  int count = 0;
  double worstMm = 0.0;
};

// Every edge between a dark and a light module, across each row and down
// each column through the modules' middles: how far the farthest lies
// from where the layout puts it.
Edges MeasureEdges(const QImage& picture, const QRectF& box, const report::ModuleMatrix& m) {
  Edges edges;
  const double module = box.width() / m.width() * kPxPerMm;
  const QPointF origin = box.topLeft() * kPxPerMm - QPointF(picture.offset());
  for (const bool down : {false, true}) {
    for (int i = 0; i < m.height(); ++i) {
      const int middle = qFloor((down ? origin.x() : origin.y()) + (i + 0.5) * module);
      std::vector<uchar> line;
      for (int k = 0; k < (down ? picture.height() : picture.width()); ++k)
        line.push_back(down ? picture.constScanLine(k)[middle] : picture.constScanLine(middle)[k]);
      for (int j = 1; j < m.width(); ++j) {
        if ((down ? m.isDark(j - 1, i) : m.isDark(i, j - 1)) ==
            (down ? m.isDark(j, i) : m.isDark(i, j)))
          continue;
        const double expected = (down ? origin.y() : origin.x()) + j * module;
        const std::optional<double> edge = EdgeNear(line, expected);
        const double off = edge ? std::abs(*edge - expected) / kPxPerMm : 1.0;
        edges.worstMm = std::max(edges.worstMm, off);
        ++edges.count;
      }
    }
  }
  return edges;
}

// Where the symbols are checked, with how far from its place an edge may
// lie: half a pixel, and for whole-pixel scaling one and a half pixels
// more.
struct Raster {
  const char* tool;
  double edgeMm;
};
const Raster kRasters[] = {{"pdftocairo", 0.05}, {"pdftoppm", 0.1}};

struct SymbolCase {
  const SheetForm& form;
  Offset qr;  // moves the symbols off the pixel grid
};

TEST(SymbolPrint, OneLosslessPictureSharpAndReadableEveryEdgeInPlace) {
  const SymbolCase cases[] = {{Form("qr1"), {3, -5}}, {Form("qr3"), {-7, 2}}};
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(c.form.name.toStdString());
    SheetOrders sheet;
    for (int part = 0; part < c.form.parts(); ++part) {
      FormPart order(test::FullOrder());
      order.order.namen += QStringLiteral(u" %1").arg(part);
      sheet.parts.emplace_back(order);
    }
    PrintSettings settings;
    settings.qr = c.qr;
    PreparedRun prepared = PrepareSheetRun(c.form, {sheet}, settings);
    ASSERT_TRUE(prepared.run);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(report::WritePdf(*prepared.run, pdf).ok());
    EXPECT_EQ(ImagesOfFirstPage(pdf),
              QStringList(c.form.parts(), QStringLiteral("77x77 1 bit image interp:no")));

    QString error;
    const report::Report* page = prepared.run->page(0, error);
    ASSERT_TRUE(page) << error.toStdString();
    for (const report::ReportItem& item : page->items()) {
      if (item.kind != report::ItemKind::Qr) continue;
      SCOPED_TRACE(item.name.toStdString());
      const QRectF box = page->sheetBoxMm(item);
      const QByteArray payload =
          EncodeUpnQrPayload(BuildUpnQrPayload(sheet.parts[std::size_t(item.part - 1)]->order));
      for (const Raster& raster : kRasters) {
        SCOPED_TRACE(raster.tool);
        const QImage picture = Rasterize(raster.tool, pdf, box.adjusted(-2, -2, 2, 2));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(test::FindQrOnPage(picture, kDpi).bytes, payload);
        EXPECT_EQ(ReadWithZbar(picture), Latin2(payload));
        EXPECT_EQ(GreyInside(picture, box), 0);
        const Edges edges = MeasureEdges(picture, box, item.modules);
        EXPECT_GT(edges.count, 5000);
        EXPECT_LE(edges.worstMm, raster.edgeMm);
      }
    }
  }
}

}  // namespace
}  // namespace nalogar
