#include <gtest/gtest.h>

#include <QStringEncoder>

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
  EXPECT_EQ(decoded.text, kLetters);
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
    EXPECT_EQ(decoded.text, text);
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
    EXPECT_EQ(decoded.text, c.text);
    // Written back as it came: UTF-8 without a mark stays so.
    EXPECT_EQ(EncodeCsv(decoded.text, decoded.encoding), c.bytes);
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
      EXPECT_EQ(decoded.text, text) << bytes.toHex().constData();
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
  EXPECT_EQ(DecodeCsv(bytes).text, text);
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

TEST(CsvAmount, ImportReadsTheAmountsBothLocalesExport) {
  const struct {
    const char* text;
    qint64 units;
  } cases[] = {{"12,5", 125000},
               {"100", 1000000},
               {"12.5", 125000},
               {" 7,25 ", 72500},
               {"1.234,56", 12345600},
               {"-3,5", -35000},
               // longer than ten characters: read whole
               {"12.345.678,99", 123456789900},
               {"999.999.999,99", 9999999999900},
               {"123456789,1234", 1234567891234}};
  for (const auto& c : cases) {
    const auto parsed = ParsePayerCsvLine(QString("1;2;3;4;5;6;7;8;") + c.text);
    ASSERT_TRUE(std::holds_alternative<PayerCsvRecord>(parsed)) << c.text;
    EXPECT_EQ(std::get<PayerCsvRecord>(parsed).znesek, Money::FromUnits(c.units)) << c.text;
  }
}

// "12.500" is 12,5 in a file written with decimal points, and unreadable in a
// Slovenian one: the line is refused with the reason, never guessed.
TEST(CsvAmount, AmbiguousDotDependsOnTheFilesSeparator) {
  for (const char* text : {"12.500", "1.234"}) {
    const QString line = QString("1;2;3;4;5;6;7;8;") + text;
    QString problem;
    const auto comma = ParsePayerCsvLine(line, u',', &problem);
    ASSERT_TRUE(std::holds_alternative<CsvLineProblem>(comma)) << text;
    EXPECT_EQ(std::get<CsvLineProblem>(comma), CsvLineProblem::BadAmount);
    EXPECT_TRUE(problem.contains(u"dvoumen"_qs)) << problem.toStdString();
    const auto point = ParsePayerCsvLine(line, u'.');
    ASSERT_TRUE(std::holds_alternative<PayerCsvRecord>(point)) << text;
    EXPECT_EQ(std::get<PayerCsvRecord>(point).znesek, Money::Parse(text, LoneDot::DecimalPoint));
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

TEST(PayerCsvLine, FieldsAreCutToTheirColumnsAndExtraFieldsIgnored) {
  const QString longText = QString(60, u'ž');
  const QString line = "SI56056000000012345999;" + longText + ";" + longText + ";" + longText +
                       ";RENTX;" + longText + ";SI123;" + QString(40, u'7') +
                       ";12.345.678,99;extra;more";
  const auto parsed = ParsePayerCsvLine(line);
  ASSERT_TRUE(std::holds_alternative<PayerCsvRecord>(parsed));
  const auto& r = std::get<PayerCsvRecord>(parsed);
  // An account is read whole: cut, it would be another account (the import's
  // check refuses one of more than 15 digits).
  EXPECT_EQ(r.iban, "SI56056000000012345999");
  EXPECT_EQ(r.naziv, QString(50, u'ž'));
  EXPECT_EQ(r.naslov.size(), 50);
  EXPECT_EQ(r.kraj.size(), 50);
  EXPECT_EQ(r.kodanamena, "RENT");
  EXPECT_EQ(r.namen.size(), 50);
  EXPECT_EQ(r.ref1, "SI12");
  EXPECT_EQ(r.ref2, QString(30, u'7'));
  EXPECT_EQ(r.znesek, Money::FromCents(1234567899));  // the amount is read whole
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
  EXPECT_EQ(r.kodanamena, "1000");  // the place, cut to the code's four characters
  EXPECT_EQ(r.ref2, "SI12");
  EXPECT_EQ(r.znesek, Money::FromUnits(20240000));  // the reference landed in the amount
}

TEST(PayerCsvLine, ShortLinesAndBadAmountsAreProblems) {
  const struct {
    const char* line;
    CsvLineProblem problem;
  } cases[] = {
      {"", CsvLineProblem::TooFewFields},
      {"1;2;3;4;5;6;7;8", CsvLineProblem::TooFewFields},
      {"1;2;3;4;5;6;7;8;dvanajst", CsvLineProblem::BadAmount},
      {"1;2;3;4;5;6;7;8;12,5 EUR", CsvLineProblem::BadAmount},
  };
  for (const auto& c : cases) {
    const auto parsed = ParsePayerCsvLine(c.line);
    ASSERT_TRUE(std::holds_alternative<CsvLineProblem>(parsed)) << c.line;
    EXPECT_EQ(std::get<CsvLineProblem>(parsed), c.problem) << c.line;
  }
}

}  // namespace
}  // namespace nalogar
