#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

#include "platform/ReportPdfProbe.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"

namespace nalogar::report {
namespace {

// The faces the forms are set in.
const FontSpec kFaces[] = {
    {QStringLiteral("Courier New"), 10, true}, {QStringLiteral("Courier New"), 7, false},
    {QStringLiteral("Arial"), 8, false},       {QStringLiteral("Arial Narrow"), 9, false},
    {QStringLiteral("OCR_A BT"), 11, false},   {QStringLiteral("Segoe UI Semibold"), 10, true},
};

QImage Device(int dpi) {
  QImage image(1, 1, QImage::Format_Mono);
  image.setDotsPerMeterX(qRound(dpi / 0.0254));
  image.setDotsPerMeterY(qRound(dpi / 0.0254));
  return image;
}

TEST(TextWidths, AreWhatLayingOutTheTextMeasures) {
  const QImage device = Device(1200);
  const QString texts[] = {
      QString(),
      QStringLiteral("Ana Novak, Cankarjeva 5, 1000 Ljubljana"),
      QStringLiteral("AVATAR To Ta LT Wa fi fl ffi"),  // pairs that kern or join elsewhere
      QStringLiteral("ŠČŽ šđž Ćć Ő ű ß"),
      QStringLiteral("Da\u00ADna"),  // a soft hyphen takes no room inside a line
      QStringLiteral("€ 25,00 → »X«"),
      QStringLiteral("  dva  presledka  "),
  };
  for (const FontSpec& face : kFaces) {
    const QFontMetricsF metrics(ResolveFont(face), &device);
    const TextWidths widths(metrics);
    for (const QString& text : texts) {
      SCOPED_TRACE(face.family.toStdString() + ": " + text.toStdString());
      EXPECT_DOUBLE_EQ(widths.width(text), metrics.horizontalAdvance(text));
      if (widths.surelyWithin(text, 2000.0)) {
        EXPECT_LE(metrics.horizontalAdvance(text), 2000.0);
      }
    }
  }
}

ReportItem Text(const QString& name, BoxMm box, const FontSpec& font, const QString& text) {
  ReportItem i;
  i.name = name;
  i.anchor = Anchor::Page;
  i.box = box;
  i.font = font;
  i.text = text;
  return i;
}

// Every word of a text starts where laying the whole text out puts it,
// whether its letters are placed one by one or laid out by QPainter (a
// letter the face lacks), and reads back as written.
TEST(TextDrawing, WordsStartWhereLayingOutPutsThem) {
  Report page(QStringLiteral("t"));
  const QString texts[] = {
      QStringLiteral("Društvo Sonček, Mariborska 12"),
      QStringLiteral("SI56 0510 0000 0123 454"),
      QStringLiteral("Plačilo € 25,00 za članarino"),
  };
  int n = 0;
  for (const FontSpec& face : kFaces)
    for (const QString& text : texts) {
      page.add(Text(QStringLiteral("t%1").arg(n), {10.0, 10.0 + 8.0 * n, 190.0, 6.0}, face, text));
      ++n;
    }
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
  ASSERT_TRUE(WritePdf(page, pdf).ok());
  const std::vector<test::PdfWord> words = test::ReadPdfWords(pdf);
  const QImage device = Device(1200);
  std::size_t w = 0;
  for (const ReportItem& item : page.items()) {
    const QFontMetricsF metrics(ResolveFont(item.font), &device);
    const QStringList parts = item.text.split(QLatin1Char(' '));
    qsizetype at = 0;
    for (const QString& part : parts) {
      SCOPED_TRACE(item.font.family.toStdString() + ": " + part.toStdString());
      ASSERT_LT(w, words.size());
      EXPECT_EQ(words[w].text, part);
      const double x = item.box.left + metrics.horizontalAdvance(item.text.left(at)) * 25.4 / 1200;
      EXPECT_NEAR(words[w].left, x, 0.002);
      // A letter the face lacks comes from a face of another ascent.
      EXPECT_NEAR(words[w].top, item.box.top, 0.5);
      at += part.size() + 1;
      ++w;
    }
  }
  EXPECT_EQ(w, words.size());
}

// On paper what is drawn is the same as with every white box laid: a later
// opaque box still covers what was drawn before it, and a text is still cut
// at its box where it reaches past it. (10 pixels a millimetre.)
TEST(TextDrawing, PaperKeepsCoversAndCuts) {
  Report page(QStringLiteral("t"));
  const FontSpec mono{QStringLiteral("Courier New"), 10, true};
  ReportItem image = Text(QStringLiteral("image"), {10, 10, 20, 20}, mono, QString());
  image.kind = ItemKind::Image;
  image.image = QImage(4, 4, QImage::Format_RGB32);
  image.image.fill(Qt::black);
  page.add(image);
  // Covers the image's right half.
  page.add(Text(QStringLiteral("cover"), {20, 10, 20, 20}, mono, QString()));
  page.add(Text(QStringLiteral("word"), {10, 50, 30, 5}, mono, QStringLiteral("MMMMMMMM")));
  // Covers the word's right half.
  page.add(Text(QStringLiteral("half"), {25, 49, 20, 7}, mono, QString()));
  // Twelve letters in a box of three: cut at its right edge.
  page.add(Text(QStringLiteral("long"), {10, 70, 7, 5}, mono, QStringLiteral("MMMMMMMMMMMM")));
  ReportItem memo = Text(QStringLiteral("memo"), {10, 90, 10, 6}, mono, QString());
  memo.kind = ItemKind::Memo;
  memo.lines = {QStringLiteral("MMMM MMMM MMMM MMMM MMMM MMMM")};  // six lines, room for one
  page.add(memo);

  const QImage sheet = RenderToImage(page, 254, RenderMode::Paper);
  const auto inkIn = [&sheet](QRect mm) {
    const QRect px(mm.x() * 10, mm.y() * 10, mm.width() * 10, mm.height() * 10);
    int dark = 0;
    for (int y = px.top(); y <= px.bottom(); ++y)
      for (int x = px.left(); x <= px.right(); ++x) dark += qGray(sheet.pixel(x, y)) < 128;
    return dark;
  };
  EXPECT_GT(inkIn({11, 11, 8, 18}), 0);
  EXPECT_EQ(inkIn({21, 11, 8, 18}), 0);
  EXPECT_GT(inkIn({10, 50, 14, 5}), 0);
  EXPECT_EQ(inkIn({26, 49, 18, 7}), 0);
  EXPECT_GT(inkIn({10, 70, 7, 5}), 0);
  EXPECT_EQ(inkIn({18, 66, 30, 14}), 0);
  EXPECT_GT(inkIn({10, 90, 10, 6}), 0);
  EXPECT_EQ(inkIn({5, 97, 40, 20}), 0);
}

}  // namespace
}  // namespace nalogar::report
