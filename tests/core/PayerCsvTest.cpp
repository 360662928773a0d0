#include <gtest/gtest.h>

#include <QStringEncoder>

#include <algorithm>
#include <utility>

#include "core/PayerCsv.h"

namespace nalogar {
namespace {

const QString kLetters = u"čšžČŠŽćđ"_qs;

TEST(CsvEncoding, Windows1250WithoutMarkHoldsSlovenianLetters) {
  CsvEncoding used{};
  const QByteArray bytes = EncodeCsv(kLetters, CsvEncoding::Windows1250, &used);
  EXPECT_EQ(used, CsvEncoding::Windows1250);
  EXPECT_EQ(bytes.toHex(), "e89a9ec88a8ee6f0");  // the code page's own bytes
  const DecodedCsv decoded = DecodeCsv(bytes);
  EXPECT_EQ(decoded.lines, QStringList{kLetters});
  EXPECT_EQ(decoded.encoding, CsvEncoding::Windows1250);
}

TEST(CsvEncoding, MarkedEncodingsRoundTripWithTheirMark) {
  const struct {
    CsvEncoding encoding;
    QByteArray mark;
  } cases[] = {
      {CsvEncoding::Utf8Bom, QByteArray::fromHex("efbbbf")},
      {CsvEncoding::Utf16LeBom, QByteArray::fromHex("fffe")},
      {CsvEncoding::Utf16BeBom, QByteArray::fromHex("feff")},
  };
  for (const auto& c : cases) {
    const QString text = kLetters + u";€ Ω\r\n"_qs;
    const QByteArray bytes = EncodeCsv(text, c.encoding);
    EXPECT_TRUE(bytes.startsWith(c.mark)) << bytes.toHex().constData();
    const DecodedCsv decoded = DecodeCsv(bytes);
    EXPECT_EQ(decoded.lines, SplitCsvLines(text));
    EXPECT_TRUE(decoded.problems.isEmpty());
    EXPECT_EQ(decoded.encoding, c.encoding);
  }
}

QByteArray Ansi(const QString& text) { return QStringEncoder("windows-1250").encode(text); }

// Without a mark, a file is UTF-8 only when it is valid UTF-8, holds more
// than ASCII and reads as ordinary letters that way; code-page bytes that
// happen to be valid UTF-8 ("ČŠ" is "Ȋ", "Đš" is "К") stay the code page's.
TEST(CsvEncoding, UnmarkedFileIsReadTheWayThatGivesOrdinaryLetters) {
  const QString text = u"Naziv;Žabja ulica;čšž ČŠŽ ćđ\r\n"_qs;
  const struct {
    QByteArray bytes;
    CsvEncoding encoding;
    QString text;
  } cases[] = {
      {text.toUtf8(), CsvEncoding::Utf8, text},
      {Ansi(text), CsvEncoding::Windows1250, text},
      {"IBAN;Naziv\r\n", CsvEncoding::Windows1250, "IBAN;Naziv\r\n"},
      {Ansi(u"KOČŠ;ČŠČŠ;ĐšĐŠ\r\n"_qs), CsvEncoding::Windows1250, u"KOČŠ;ČŠČŠ;ĐšĐŠ\r\n"_qs},
      // What spreadsheets write: UTF-8 without a mark, letters of all kinds.
      {u"Šuštar;Müller;Иван;Straße\r\n"_qs.toUtf8(), CsvEncoding::Utf8,
       u"Šuštar;Müller;Иван;Straße\r\n"_qs},
  };
  for (const auto& c : cases) {
    const DecodedCsv decoded = DecodeCsv(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes.toHex().constData();
    EXPECT_EQ(decoded.lines, SplitCsvLines(c.text));
    // Written back as it came: UTF-8 without a mark stays so.
    EXPECT_EQ(EncodeCsv(JoinCsvLines(decoded.lines), decoded.encoding), c.bytes);
  }
}

// The program's own export reads back as it was written, for every payer:
// where code-page bytes could pass for UTF-8 letters (or UTF-8 for the code
// page's), the file is marked instead.
TEST(CsvEncoding, AnExportReadsBackExactlyWhateverItsLetters) {
  const QString texts[] = {
      u"ČŠ"_qs,
      u"Ĺ uĹˇtar"_qs,       // the code page's bytes are UTF-8 for "Šuštar"
      u"ÄŤ ÄŤ ÄŤ"_qs,       // and these for "č č č"
      u"ď»żIBAN;Naziv"_qs,  // a UTF-8 mark in the code page
      u"˙ţIBAN"_qs,         // a UTF-16 mark in the code page
      u"Ȋ Ȋ"_qs,
      u"Šuštar"_qs,
  };
  for (const QString& text : texts) {
    for (const CsvEncoding encoding : {CsvEncoding::Windows1250, CsvEncoding::Utf8}) {
      CsvEncoding used{};
      const QByteArray bytes = EncodeCsv(text, encoding, &used);
      const DecodedCsv decoded = DecodeCsv(bytes);
      EXPECT_EQ(decoded.lines, QStringList{text}) << bytes.toHex().constData();
      EXPECT_EQ(decoded.encoding, used) << bytes.toHex().constData();
    }
  }
  // Ordinary Slovenian text keeps the code page, unmarked.
  CsvEncoding used{};
  EXPECT_EQ(EncodeCsv(u"ČŠ Čšž"_qs, CsvEncoding::Windows1250, &used), Ansi(u"ČŠ Čšž"_qs));
  EXPECT_EQ(used, CsvEncoding::Windows1250);
}

TEST(CsvEncoding, TextTheCodePageCannotHoldIsWrittenAsMarkedUtf8) {
  CsvEncoding used{};
  const QString text = u"Иван Ω"_qs;
  const QByteArray bytes = EncodeCsv(text, CsvEncoding::Windows1250, &used);
  EXPECT_EQ(used, CsvEncoding::Utf8Bom);
  EXPECT_EQ(DecodeCsv(bytes).lines, QStringList{text});
}

// A line that does not read in the file's encoding is left out with the
// reason, never stored as nonsense letters or replacement characters; the
// other lines still read, and the file keeps the encoding most lines have.
TEST(CsvEncoding, LinesOfAnotherEncodingAreNamedNotMisread) {
  const QString good = u"Žagar;Šuštar"_qs;
  const QString odd = u"Žaba čšž"_qs;
  const QByteArray crlf = "\r\n";
  const QByteArray utf16Odd = QByteArray::fromHex("00d8410000");  // a lone surrogate
  const struct {
    const char* what;
    QByteArray bytes;
    CsvEncoding encoding;
    const char16_t* problem;  // of line 2
  } cases[] = {
      {"a code-page line in UTF-8", good.toUtf8() + crlf + Ansi(odd) + crlf + good.toUtf8(),
       CsvEncoding::Utf8, u"je videti zapisana v kodni strani Windows-1250, datoteka pa v UTF-8."},
      {"a UTF-8 line in the code page", Ansi(good) + crlf + odd.toUtf8() + crlf + Ansi(good),
       CsvEncoding::Windows1250,
       u"je videti zapisana v UTF-8, datoteka pa v kodni strani Windows-1250."},
      {"a code-page line in marked UTF-8",
       "\xEF\xBB\xBF" + good.toUtf8() + crlf + Ansi(odd) + crlf + good.toUtf8(),
       CsvEncoding::Utf8Bom,
       u"je videti zapisana v kodni strani Windows-1250, datoteka pa v UTF-8."},
      {"a replacement character in UTF-8",
       good.toUtf8() + crlf + u"Ž\uFFFDaba"_qs.toUtf8() + crlf + good.toUtf8(), CsvEncoding::Utf8,
       u"vsebuje znake, ki jih ni mogoče prebrati."},
      {"a byte the code page leaves undefined",
       Ansi(good) + crlf + Ansi(u"Žaba"_qs) + "\x98" + crlf + Ansi(good), CsvEncoding::Windows1250,
       u"vsebuje znake, ki jih ni mogoče prebrati."},
      {"a lone surrogate in UTF-16",
       EncodeCsv(good + u"\r\n"_qs, CsvEncoding::Utf16LeBom) + utf16Odd.mid(0, 4) +
           QByteArray::fromHex("0d000a00") + EncodeCsv(good, CsvEncoding::Utf16LeBom).mid(2),
       CsvEncoding::Utf16LeBom, u"vsebuje znake, ki jih ni mogoče prebrati."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const DecodedCsv decoded = DecodeCsv(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.lines, (QStringList{good, {}, good}));
    ASSERT_EQ(decoded.problems.size(), 1);
    EXPECT_EQ(decoded.problems[0].first, 2);
    EXPECT_EQ(decoded.problems[0].second, QString::fromUtf16(c.problem));
  }
}

// Lines come out the same however the bytes are cut into pieces: a CR LF,
// a UTF-8 letter or a UTF-16 unit split between two pieces included.
TEST(CsvLines, PiecesSplitAnywhereGiveTheSameLines) {
  const QString text = u"glava\r\nŽaba;ena\n\ndva\r\rtri\r"_qs;
  const QStringList expected = {u"glava"_qs, u"Žaba;ena"_qs, {}, u"dva"_qs, {}, u"tri"_qs};
  for (const CsvEncoding encoding : {CsvEncoding::Windows1250, CsvEncoding::Utf8,
                                     CsvEncoding::Utf16LeBom, CsvEncoding::Utf16BeBom}) {
    QByteArray bytes = EncodeCsv(text, encoding);
    if (const auto mark = FindCsvMark(bytes)) bytes.remove(0, mark->size);
    for (const qsizetype piece : {qsizetype(1), qsizetype(3), bytes.size()}) {
      CsvLineSplitter splitter(encoding, 100);
      QStringList lines;
      const CsvLineSplitter::Sink sink = [&](QByteArrayView line, bool tooLong) {
        EXPECT_FALSE(tooLong);
        lines << DecodeCsvLine(line, encoding).text;
      };
      for (qsizetype at = 0; at < bytes.size(); at += piece)
        splitter.Feed(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)), sink);
      splitter.Finish(sink);
      EXPECT_EQ(lines, expected) << int(encoding) << " " << piece;
    }
  }
}

TEST(CsvLines, ALongLineIsKeptOnlyUpToTheLimitAndSaysSo) {
  CsvLineSplitter splitter(CsvEncoding::Windows1250, 4);
  QList<std::pair<QByteArray, bool>> lines;
  const CsvLineSplitter::Sink sink = [&](QByteArrayView line, bool tooLong) {
    lines.append({line.toByteArray(), tooLong});
  };
  splitter.Feed("abcd\r\nabcdef", sink);
  splitter.Feed("gh\nab", sink);
  splitter.Finish(sink);
  EXPECT_EQ(lines,
            (QList<std::pair<QByteArray, bool>>{{"abcd", false}, {"abcd", true}, {"ab", false}}));
}

TEST(CsvLines, EveryLineEndEndsALine) {
  const struct {
    QString text;
    QStringList lines;
  } cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
      {"a\n\rb", {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCsvLines(c.text), c.lines) << c.text.toStdString();
  EXPECT_EQ(JoinCsvLines({"h", "a;b"}), "h\r\na;b\r\n");
}

TEST(CsvAmount, ExportWritesTheShortestForm) {
  const struct {
    qint64 units;
    QChar separator;
    const char* text;
  } cases[] = {
      {125000, u',', "12,5"},
      {1000000, u',', "100"},
      {12345600, u'.', "1234.56"},
      {1, u',', "0,0001"},
      {-35000, u',', "-3,5"},
      {0, u',', "0"},
      {123456789012340000, u',', "12345678901234"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatCsvAmount(Money::FromUnits(c.units), c.separator), c.text);
}

TEST(CsvAmount, ImportReadsTheAmountsTheExportWrites) {
  const struct {
    const char* text;
    QChar separator;
    qint64 units;
  } cases[] = {{"12,5", u',', 125000},
               {"100", u',', 1000000},
               {" 7,25 ", u',', 72500},
               {"-3,5", u',', -35000},
               {"12.5", u'.', 125000},
               {"12.500", u'.', 125000},
               {"0.0001", u'.', 1},
               // longer than ten characters: read whole
               {"12.345.678,99", u',', 123456789900},
               {"123456789,1234", u',', 1234567891234},
               {"12345678.99", u'.', 123456789900}};
  for (const auto& c : cases) {
    const auto parsed = ParsePayerCsvLine(QString("1;2;3;4;5;6;7;8;") + c.text, c.separator);
    ASSERT_TRUE(std::holds_alternative<PayerCsvRecord>(parsed)) << c.text;
    EXPECT_EQ(std::get<PayerCsvRecord>(parsed).znesek, Money::FromUnits(c.units)) << c.text;
  }
}

// What could mean two amounts under the file's separator is refused with the
// reason, never guessed; under the other separator it has one meaning.
TEST(CsvAmount, AnAmountOfTwoMeaningsIsRefusedUnderTheFilesSeparator) {
  const struct {
    const char* text;
    QChar refusedWith;
    QChar readWith;
  } cases[] = {{"12.500", u',', u'.'}, {"1.234", u',', u'.'}, {"12,500", u'.', u','}};
  for (const auto& c : cases) {
    const QString line = QString("1;2;3;4;5;6;7;8;") + c.text;
    QString problem;
    const auto refused = ParsePayerCsvLine(line, c.refusedWith, &problem);
    ASSERT_TRUE(std::holds_alternative<CsvLineProblem>(refused)) << c.text;
    EXPECT_EQ(std::get<CsvLineProblem>(refused), CsvLineProblem::BadAmount);
    EXPECT_TRUE(problem.contains(u"dvoumen"_qs)) << problem.toStdString();
    const auto read = ParsePayerCsvLine(line, c.readWith);
    ASSERT_TRUE(std::holds_alternative<PayerCsvRecord>(read)) << c.text;
    EXPECT_EQ(std::get<PayerCsvRecord>(read).znesek,
              Money::ReadWithSeparator(c.text, c.readWith).amount);
  }
}

PayerCsvRecord Sample() {
  return {"056000000012345",
          u"Čebela d.o.o."_qs,
          u"Šmartinska 3"_qs,
          u"1000 Ljubljana"_qs,
          "RENT",
          u"Najemnina žaga"_qs,
          "SI12",
          "2024-15",
          Money::FromUnits(125000)};
}

TEST(PayerCsvLine, WritesNineFieldsAndReadsThemBack) {
  const QString line = FormatPayerCsvLine(Sample(), u',');
  EXPECT_EQ(line,
            u"056000000012345;Čebela d.o.o.;Šmartinska 3;1000 Ljubljana;RENT;"
            u"Najemnina žaga;SI12;2024-15;12,5"_qs);
  const auto parsed = ParsePayerCsvLine(line);
  ASSERT_TRUE(std::holds_alternative<PayerCsvRecord>(parsed));
  EXPECT_EQ(std::get<PayerCsvRecord>(parsed), Sample());
}

TEST(PayerCsvLine, PayerWithoutAmountEndsInSeparatorAndStaysWithout) {
  PayerCsvRecord record = Sample();
  record.znesek.reset();
  const QString line = FormatPayerCsvLine(record, u',');
  EXPECT_TRUE(line.endsWith("2024-15;"));
  EXPECT_EQ(std::get<PayerCsvRecord>(ParsePayerCsvLine(line)), record);
}

// Whether a field fits its column is the register's business: the line
// gives every field whole, and a line of many separators only its first nine.
TEST(PayerCsvLine, FieldsAreReadWholeAndExtraFieldsIgnored) {
  const QString longText = QString(60, u'ž');
  const QString line = "SI56056000000012345999;" + longText + ";" + longText + ";" + longText +
                       ";RENTX;" + longText + ";SI123;" + QString(40, u'7') +
                       ";12.345.678,99;extra;more" + QString(100000, u';');
  const auto parsed = ParsePayerCsvLine(line);
  ASSERT_TRUE(std::holds_alternative<PayerCsvRecord>(parsed));
  const auto& r = std::get<PayerCsvRecord>(parsed);
  EXPECT_EQ(r.iban, "SI56056000000012345999");
  EXPECT_EQ(r.naziv, longText);
  EXPECT_EQ(r.naslov, longText);
  EXPECT_EQ(r.kraj, longText);
  EXPECT_EQ(r.kodanamena, "RENTX");
  EXPECT_EQ(r.namen, longText);
  EXPECT_EQ(r.ref1, "SI123");
  EXPECT_EQ(r.ref2, QString(40, u'7'));
  EXPECT_EQ(r.znesek, Money::FromCents(1234567899));
}

TEST(PayerCsvLine, NameHoldingSeparatorShiftsTheLaterFields) {
  PayerCsvRecord record = Sample();
  record.naziv = "Novak; Janez";
  record.ref2 = "2024";
  const QString line = FormatPayerCsvLine(record, u',');
  EXPECT_TRUE(line.contains(";Novak; Janez;"));  // written unquoted
  const auto parsed = ParsePayerCsvLine(line);
  ASSERT_TRUE(std::holds_alternative<PayerCsvRecord>(parsed));
  const auto& r = std::get<PayerCsvRecord>(parsed);
  EXPECT_EQ(r.naziv, "Novak");
  EXPECT_EQ(r.naslov, " Janez");
  EXPECT_EQ(r.kodanamena, "1000 Ljubljana");  // the place: too long for a code
  EXPECT_EQ(r.ref2, "SI12");
  EXPECT_EQ(r.znesek, Money::FromUnits(20240000));  // the reference landed in the amount
}

TEST(PayerCsvLine, ShortLinesAndBadAmountsAreProblemsWithTheirReason) {
  const struct {
    const char* line;
    CsvLineProblem problem;
    const char16_t* reason;
  } cases[] = {
      {"", CsvLineProblem::Empty, u"je prazna."},
      {"1;2;3;4;5;6;7;8", CsvLineProblem::TooFewFields,
       u"nima devetih stolpcev, ločenih s podpičjem."},
      {"1;2;3;4;5;6;7;8;dvanajst", CsvLineProblem::BadAmount,
       u"\"dvanajst\" ni znesek (pišite na primer 1.234,56)."},
      {"1;2;3;4;5;6;7;8;12,5 EUR", CsvLineProblem::BadAmount,
       u"\"12,5 EUR\" ni znesek (pišite na primer 1.234,56)."},
  };
  for (const auto& c : cases) {
    QString reason;
    const auto parsed = ParsePayerCsvLine(QString::fromLatin1(c.line), u',', &reason);
    ASSERT_TRUE(std::holds_alternative<CsvLineProblem>(parsed)) << c.line;
    EXPECT_EQ(std::get<CsvLineProblem>(parsed), c.problem) << c.line;
    EXPECT_EQ(reason, QString::fromUtf16(c.reason));
  }
}

}  // namespace
}  // namespace nalogar
