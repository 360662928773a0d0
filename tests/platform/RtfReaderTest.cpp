#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "platform/ReportPdfProbe.h"
#include "platform/rtf/RtfReader.h"
#include "support/TestFiles.h"

using nalogar::ReadRtf;
using nalogar::ReadRtfFile;
using nalogar::RtfDocument;

namespace {

// The texts of the document's blocks, in order (line separators kept).
QStringList Blocks(const QTextDocument& document) {
  QStringList texts;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    texts.append(block.text());
  return texts;
}

// The character format of the first character of `text` in the document.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& text) {
  const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
  EXPECT_FALSE(found.isNull()) << text.toStdString();
  QTextCursor cursor(const_cast<QTextDocument*>(&document));
  cursor.setPosition(found.selectionStart() + 1);
  return cursor.charFormat();
}

QTextBlockFormat BlockOf(const QTextDocument& document, const QString& text) {
  return document.find(text, 0, QTextDocument::FindCaseSensitively).block().blockFormat();
}

QByteArray ImageHex(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toHex();
}

// Red on the left, white on the right; large enough that JPEG keeps both.
QImage TwoColourImage() {
  QImage image(16, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  return image;
}

}  // namespace

TEST(RtfReader, TextEscapesAndCodePages) {
  struct Case {
    const char* rtf;
    QString text;
  };
  const Case cases[] = {
      {R"({\rtf1\ansi\ansicpg1250 \'e8\'9a\'9e\'c8})", u"čšžČ"_qs},
      {R"({\rtf1\ansi \'e8})", u"è"_qs},  // 1252 when the file names no code page
      {R"({\rtf1\ansi\ansicpg1252\uc1\u269?\u353?x})", u"čšx"_qs},
      {R"({\rtf1\ansi\ansicpg1250\uc1\u269\'e8x})", u"čx"_qs},
      {R"({\rtf1\uc0\u269 x})", u"čx"_qs},
      {R"({\rtf1\uc2\u-3971\'81\'82x})", u"\uf07dx"_qs},    // negative values count from 65536
      {R"({\rtf1{\uc3 \u268 abcd}\u269 ?e})", u"Čdče"_qs},  // \uc is scoped to its group
      {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset238 Arial;}}\f0 \'e8})", u"č"_qs},
      {R"({\rtf1 a\{b\}c\\d})", u"a{b}c\\d"_qs},
      {R"({\rtf1 x\~y\emdash z\endash \lquote q\rquote })",
       u"x\u00a0y\u2014z\u2013\u2018q\u2019"_qs},
      {"{\\rtf1 one\r\ntwo})", u"onetwo"_qs},  // line ends in the file are not text
      {R"({\rtf1 {\*\generator Writer 1.0;}{\info{\title Naslov}}{\*\unknown x}ok})", u"ok"_qs},
      {R"({\rtf1 {\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt povezava}}})", u"povezava"_qs},
      {R"({\rtf1 a{\v skrito}b})", u"ab"_qs},
      {R"({\rtf1 {\stylesheet{\s0 Normal;}}{\header Glava}vsebina})", u"vsebina"_qs},
      {R"({\rtf1 a\bin3 {}x}b)", u"a"_qs},  // binary data is no text, braces in it no groups
      {R"({\rtf1 a}trailing)", u"a"_qs},
  };
  for (const Case& c : cases) {
    const RtfDocument read = ReadRtf(c.rtf);
    EXPECT_EQ(Blocks(*read.document).join('\n'), c.text) << c.rtf;
    EXPECT_TRUE(read.problems.isEmpty()) << c.rtf;
  }
}

TEST(RtfReader, ParagraphsLinesAndTabs) {
  const RtfDocument read = ReadRtf(R"({\rtf1 one\line two\tab three\par\pard four\par five})");
  EXPECT_EQ(Blocks(*read.document),
            (QStringList{u"one\u2028two\tthree"_qs, u"four"_qs, u"five"_qs}));
}

TEST(RtfReader, CharacterFormats) {
  const RtfDocument read =
      ReadRtf(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
              R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;})"
              R"(\f1\fs28 plain {\b bold} {\i italic} {\ul under} {\cf1 red} {\highlight2 green})"
              R"( {\f0\fs16 small} {\strike gone} H{\sub 2}O \b after\b0  normal\plain  reset})");
  const QTextDocument& doc = *read.document;

  const QTextCharFormat plain = FormatOf(doc, "plain");
  EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{"Times New Roman"});
  EXPECT_DOUBLE_EQ(plain.fontPointSize(), 14.0);
  EXPECT_NE(plain.fontWeight(), QFont::Bold);
  EXPECT_FALSE(plain.fontItalic());
  EXPECT_FALSE(plain.fontUnderline());
  EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));

  EXPECT_EQ(FormatOf(doc, "bold").fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatOf(doc, "italic").fontItalic());
  EXPECT_TRUE(FormatOf(doc, "under").fontUnderline());
  EXPECT_EQ(FormatOf(doc, "red").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatOf(doc, "green").background().color(), QColor(0, 128, 0));
  EXPECT_EQ(FormatOf(doc, "small").fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_DOUBLE_EQ(FormatOf(doc, "small").fontPointSize(), 8.0);
  EXPECT_TRUE(FormatOf(doc, "gone").fontStrikeOut());
  EXPECT_EQ(FormatOf(doc, "2").verticalAlignment(), QTextCharFormat::AlignSubScript);
  EXPECT_EQ(FormatOf(doc, "after").fontWeight(), QFont::Bold);
  EXPECT_NE(FormatOf(doc, "normal").fontWeight(), QFont::Bold);
  // \plain goes back to the default font and 12 pt.
  EXPECT_EQ(FormatOf(doc, "reset").fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_DOUBLE_EQ(FormatOf(doc, "reset").fontPointSize(), 12.0);
  // Group ends restore the format: the blank after "bold" is not bold.
  EXPECT_EQ(doc.toPlainText(),
            "plain bold italic under red green small gone H2O after normal reset");
}

TEST(RtfReader, TextWithoutNamedFontTakesTheDocumentDefault) {
  const RtfDocument read = ReadRtf(R"({\rtf1\ansi\fs24 text})");
  EXPECT_FALSE(FormatOf(*read.document, "text").hasProperty(QTextFormat::FontFamilies));
}

TEST(RtfReader, ParagraphFormats) {
  const RtfDocument read =
      ReadRtf(R"({\rtf1 \qc centred\par\pard\qr right\par\pard\qj justified\par)"
              R"(\pard\li1440\ri720\fi-360\sb240\sa120 indented\par)"
              R"(\pard\sl360\slmult1 spaced\par\pard\sl-300\slmult0 exact\par)"
              R"(\pard\tx1440\tqr\tx5760 a\tab b\tab c\par\pard left\page next})");
  const QTextDocument& doc = *read.document;
  EXPECT_EQ(BlockOf(doc, "centred").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(BlockOf(doc, "right").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(BlockOf(doc, "justified").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
  EXPECT_EQ(BlockOf(doc, "left").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

  // 1440 twips are an inch, 96 pixels.
  const QTextBlockFormat indented = BlockOf(doc, "indented");
  EXPECT_DOUBLE_EQ(indented.leftMargin(), 96.0);
  EXPECT_DOUBLE_EQ(indented.rightMargin(), 48.0);
  EXPECT_DOUBLE_EQ(indented.textIndent(), -24.0);
  EXPECT_DOUBLE_EQ(indented.topMargin(), 16.0);
  EXPECT_DOUBLE_EQ(indented.bottomMargin(), 8.0);
  EXPECT_DOUBLE_EQ(BlockOf(doc, "right").leftMargin(), 0.0);  // \pard resets

  EXPECT_EQ(BlockOf(doc, "spaced").lineHeightType(), QTextBlockFormat::ProportionalHeight);
  EXPECT_DOUBLE_EQ(BlockOf(doc, "spaced").lineHeight(), 150.0);
  EXPECT_EQ(BlockOf(doc, "exact").lineHeightType(), QTextBlockFormat::FixedHeight);
  EXPECT_DOUBLE_EQ(BlockOf(doc, "exact").lineHeight(), 20.0);

  const QList<QTextOption::Tab> tabs = BlockOf(doc, "a\tb").tabPositions();
  ASSERT_EQ(tabs.size(), 2);
  EXPECT_DOUBLE_EQ(tabs[0].position, 96.0);
  EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
  EXPECT_DOUBLE_EQ(tabs[1].position, 384.0);
  EXPECT_EQ(tabs[1].type, QTextOption::RightTab);

  EXPECT_NE(BlockOf(doc, "left").pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_EQ(BlockOf(doc, "next").pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReader, SimpleTable) {
  const RtfDocument read =
      ReadRtf(R"({\rtf1 before\par)"
              R"(\trowd\trbrdrt\brdrs\cellx2000\cellx4500\pard\intbl A\cell {\b B}\par B2\cell\row)"
              R"(\trowd\cellx2000\cellx4500\pard\intbl C\cell D\cell\row)"
              R"(\pard after\par})");
  const QTextDocument& doc = *read.document;
  QTextCursor cursor = doc.find("A", 0, QTextDocument::FindCaseSensitively);
  ASSERT_FALSE(cursor.isNull());
  QTextTable* table = cursor.currentTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  auto cellText = [&](int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return c.selectedText();
  };
  EXPECT_EQ(cellText(0, 0), "A");
  EXPECT_EQ(cellText(0, 1), u"B\u2029B2"_qs);
  EXPECT_EQ(cellText(1, 0), "C");
  EXPECT_EQ(cellText(1, 1), "D");
  EXPECT_EQ(FormatOf(doc, "B").fontWeight(), QFont::Bold);
  const QList<QTextLength> widths = table->format().columnWidthConstraints();
  ASSERT_EQ(widths.size(), 2);
  EXPECT_NEAR(widths[0].rawValue(), 2000 / 15.0, 1e-9);
  EXPECT_NEAR(widths[1].rawValue(), 2500 / 15.0, 1e-9);
  EXPECT_GT(table->format().border(), 0);

  EXPECT_EQ(doc.find("before").currentTable(), nullptr);
  EXPECT_EQ(doc.find("after").currentTable(), nullptr);
  EXPECT_LT(doc.find("before").position(), table->firstPosition());
  EXPECT_GT(doc.find("after").position(), table->lastPosition());
  // No empty paragraph before the table, none after the last \par.
  EXPECT_EQ(QTextCursor(doc.find("before").block().next()).currentTable(), table);
  EXPECT_EQ(doc.lastBlock().text(), "after");
}

TEST(RtfReader, PngAndJpegPictures) {
  const QImage image = TwoColourImage();
  for (const char* format : {"png", "jpeg"}) {
    const QByteArray rtf = QByteArray(R"({\rtf1 before{\*\shppict{\pict\)") + format +
                           R"(blip\picw16\pich8\picwgoal1500\pichgoal1000 )" +
                           ImageHex(image, format) +
                           R"(}}{\nonshppict{\pict\wmetafile8 0102}}after})";
    const RtfDocument read = ReadRtf(rtf);
    EXPECT_TRUE(read.problems.isEmpty()) << format << read.problems.join('|').toStdString();
    EXPECT_EQ(read.document->toPlainText(), u"before\ufffcafter"_qs) << format;
    QTextCursor cursor(read.document.get());
    cursor.setPosition(7);
    const QTextImageFormat picture = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(picture.isValid()) << format;
    EXPECT_DOUBLE_EQ(picture.width(), 100.0);
    EXPECT_NEAR(picture.height(), 1000 / 15.0, 1e-9);
    const QImage stored =
        read.document->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    ASSERT_EQ(stored.size(), QSize(16, 8)) << format;
    EXPECT_GT(qRed(stored.pixel(2, 3)), 200);
    EXPECT_LT(qGreen(stored.pixel(2, 3)), 60);
    EXPECT_GT(qGreen(stored.pixel(13, 5)), 200);

    // Into a PDF a picture goes as its kind: a PNG stays lossless.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pismo.pdf"));
    {
      QPdfWriter writer(pdf);
      QPainter painter(&writer);
      read.document->drawContents(&painter);
    }
    if (!nalogar::test::HavePopplerTool("pdfimages")) continue;
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(list.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(lines.size(), 3) << format;
    // page num type width height color comp bpc enc ...
    const QStringList image = lines[2].simplified().split(u' ');
    ASSERT_GE(image.size(), 9) << lines[2].toStdString();
    EXPECT_EQ(image[8], QString::fromLatin1(format == QByteArray("png") ? "image" : "jpeg"))
        << format;
  }
}

TEST(RtfReader, UnreadablePicturesAreLeftOutAndNamed) {
  const char* cases[] = {
      R"({\rtf1 a{\pict\wmetafile8\picw10\pich10 0102030405}b})",
      R"({\rtf1 a{\pict\pngblip 89504e470d0a1a0a0000000d4948}b})",  // cut short
      R"({\rtf1 a{\pict\jpegblip zz}b})",
  };
  for (const char* rtf : cases) {
    const RtfDocument read = ReadRtf(rtf);
    EXPECT_EQ(read.document->toPlainText(), "ab") << rtf;
    EXPECT_EQ(read.problems.size(), 1) << rtf;
  }
}

TEST(RtfReader, DamagedAndHostileInputsGiveWhatCanBeRead) {
  struct Case {
    QByteArray rtf;
    QString mustContain;
  };
  const QByteArray deep = QByteArray(100000, '{') + "x" + QByteArray(100000, '}');
  std::vector<Case> cases = {
      {R"({\rtf1 a}}}}} b)", "a"},
      {R"({\rtf1 {{{ a)", "a"},
      {R"({\rtf1 a\'e)", "a"},
      {R"({\rtf1 a\'})", "a"},
      {R"({\rtf1 a\)", "a"},
      {R"({\rtf1 a{\pict\pngblip 89504e470d0a1a0a00)", "a"},
      {R"({\rtf1 a\fs99999999999999999999 \li-99999999999999 \u99999999999 x)"
       R"(\uc2147483647 \u65 bcd} )",
       "a"},
      {R"({\rtf1 a\bin2147483647 xyz)", "a"},
      {R"({\rtf1 \cf99999 {\colortbl;\red999\green-5\blue256;}\cf1 \f-7 a})", "a"},
      {R"({\rtf1 \sl-2147483648 \sa2147483647 \tx-5 \cellx-9 a\cell\cell\row\row\cell})", "a"},
      {"{\\rtf1 a" + deep + " b}", "b"},
      {"plain text, no rtf", "plain text, no rtf"},
  };
  for (const Case& c : cases) {
    const RtfDocument read = ReadRtf(c.rtf);
    EXPECT_TRUE(read.document->toPlainText().contains(c.mustContain))
        << c.rtf.left(80).toStdString();
  }
}

TEST(RtfReader, ManyTableCellsEndAsText) {
  QByteArray rtf = R"({\rtf1\trowd\cellx1000\cellx2000 )";
  for (int i = 0; i < 30000; ++i) rtf += R"(\pard\intbl a\cell b\cell\row )";
  rtf += R"(\pard\intbl last\cell\row\pard end})";
  const RtfDocument read = ReadRtf(rtf);
  const QString text = read.document->toPlainText();
  EXPECT_TRUE(text.contains("last"));
  EXPECT_TRUE(text.endsWith("end"));
  EXPECT_EQ(read.problems.size(), 1);
}

// The longest run of the text without a place where a line may break.
qsizetype LongestUnbrokenRun(const QString& text) {
  qsizetype longest = 0;
  qsizetype run = 0;
  for (const QChar c : text) {
    const bool breaks = (c.isSpace() && c != QChar::Nbsp) || c == u'-' || c.unicode() == 0x200B;
    run = breaks ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST(RtfReader, NoLetterCanMakeTheLayoutSlow) {
  const QString cut =
      u"Dokument je daljši, kot ga lahko prikaže prostor nad položnico; konec je izpuščen."_qs;
  struct Case {
    const char* what;
    QByteArray rtf;
    bool cut;
  };
  const auto repeat = [](const QByteArray& piece, int times) { return piece.repeated(times); };
  const Case cases[] = {
      {"a word of 1 MB", "{\\rtf1 " + QByteArray(1 << 20, 'x') + "}", true},
      {"a word of 300 letters", "{\\rtf1 " + QByteArray(300, 'x') + " konec}", false},
      {"2 MB of words", "{\\rtf1 " + repeat("beseda ", 300000) + "}", true},
      {"100,000 paragraphs", "{\\rtf1 " + repeat("a\\par ", 100000) + "}", true},
      {"long words in table cells",
       "{\\rtf1 " +
           repeat("\\trowd\\cellx300\\pard\\intbl " + QByteArray(5000, 'w') + "\\cell\\row ", 100) +
           "}",
       true},
  };
  for (const Case& c : cases) {
    const RtfDocument read = ReadRtf(c.rtf);
    const QString text = read.document->toPlainText();
    // A line breaks within every few hundred letters, so laying a word out
    // costs time in proportion to it, not to its square.
    EXPECT_LE(LongestUnbrokenRun(text), 256) << c.what;
    // More than the letter's box can show is not kept.
    EXPECT_LE(text.size(), 200000 * 257 / 256 + 50000) << c.what;
    EXPECT_LE(read.document->blockCount(), 50001) << c.what;
    EXPECT_EQ(read.problems.contains(cut), c.cut) << c.what;
  }
  // A word that breaks anyway keeps all its letters, in order.
  const RtfDocument word = ReadRtf("{\\rtf1 " + QByteArray(1000, 'x') + "}");
  EXPECT_EQ(word.document->toPlainText().remove(QChar(0x200B)), QString(1000, 'x'));
}

TEST(RtfReader, ReadsFilesAndNamesThoseItCannot) {
  QTemporaryDir dir;
  const QString path = dir.filePath("pismo.rtf");
  ASSERT_NO_FATAL_FAILURE(
      nalogar::test::WriteBytes(path, R"({\rtf1\ansi\ansicpg1250 Spo\'9atovani})"));
  QString error;
  const std::optional<RtfDocument> read = ReadRtfFile(path, &error);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->document->toPlainText(), u"Spoštovani"_qs);

  const std::optional<RtfDocument> missing = ReadRtfFile(dir.filePath("ni.rtf"), &error);
  EXPECT_FALSE(missing.has_value());
  EXPECT_TRUE(error.contains("ni.rtf"));
  EXPECT_TRUE(error.contains("ne obstaja"));

  const QString large = dir.filePath("velik.rtf");
  QFile file(large);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(20 * 1024 * 1024));
  file.close();
  EXPECT_FALSE(ReadRtfFile(large, &error).has_value());
  EXPECT_EQ(error,
            QString(u"Dokument RTF %1 je prevelik (20 MB); pripnete lahko dokument do 16 MB."_qs)
                .arg(QDir::toNativeSeparators(large)));
}

// The sample letter of the fuzz corpus, as a word processor writes one:
// read it, lay it out as the print box does and draw it.
TEST(RtfReader, SampleLetterReadsAndDraws) {
  const QByteArray letter =
      nalogar::test::ReadBytes(QStringLiteral(NALOGAR_SOURCE_DIR) + "/fuzz/corpus/letter.rtf");
  ASSERT_FALSE(letter.isEmpty());
  const RtfDocument read = ReadRtf(letter);
  EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join('|').toStdString();
  QTextDocument& doc = *read.document;
  const QString text = doc.toPlainText();
  EXPECT_TRUE(text.contains(u"Društvo prijateljev Šmarne gore"_qs));
  EXPECT_TRUE(text.contains(u"Za člane, starejše od 65 let, velja znižana članarina"_qs));
  EXPECT_TRUE(text.contains(u"»člani«"_qs));
  EXPECT_FALSE(text.contains("HYPERLINK"));
  EXPECT_FALSE(text.contains("Obvestilo"));  // the title of the document information
  EXPECT_EQ(text.count(QChar::ObjectReplacementCharacter), 1);  // the logo, once
  QTextTable* table = doc.find("Krvavec").currentTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 3);
  EXPECT_EQ(table->columns(), 3);

  doc.setDefaultFont(QFont("Courier New", 12));
  doc.setTextWidth(715);  // 189 mm at 96 pixels per inch
  QImage page(715, int(doc.size().height()) + 1, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  doc.drawContents(&painter);
  painter.end();
  const QString out = QStringLiteral(NALOGAR_BINARY_DIR);
  if (!out.isEmpty()) page.save(out + "/rtf-letter.png");

  // The sender's address is right-aligned: its first line ends near the
  // right edge and starts right of the middle.
  int left = page.width();
  int right = -1;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_GT(right, 690);
  EXPECT_GT(left, 357);
}
