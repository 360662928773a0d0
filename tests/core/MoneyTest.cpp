#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>

#include "core/Money.h"
#include "core/OrderAmount.h"

namespace nalogar {
namespace {

struct ParseCase {
  const char* text;
  qint64 units;
};

TEST(Money, ParsesTheWaysAmountsAreWritten) {
  const ParseCase cases[] = {
      {"1.234,56", 12345600},
      {"1234,56", 12345600},
      {"1234.56", 12345600},  // a dot that cannot group thousands is the point
      {"12.5", 125000},
      {"1234.567", 12345670},
      {"0.500", 5000},
      {"1.000.000,00", 10000000000},
      {"12.345.678,99", 123456789900},
      {"999.999.999,99", 9999999999900},
      {"1.234.567", 12345670000},
      {"1.234.567,8", 12345678000},
      {"12", 120000},
      {" 0,5 ", 5000},
      {",5", 5000},
      {"12,", 120000},
      {"-3,5", -35000},
      {"+7", 70000},
      {"0,00", 0},
      {"007,10", 71000},
      {"999999999,99", 9999999999900},
      {"12,3456", 123456},
      {"1,990000", 19900},  // zeros past the fourth decimal change nothing
  };
  for (const ParseCase& c : cases) {
    const auto money = Money::Parse(QString::fromLatin1(c.text));
    ASSERT_TRUE(money.has_value()) << c.text;
    EXPECT_EQ(money->units(), c.units) << c.text;
  }
}

TEST(Money, RefusesWhatIsNotAnAmount) {
  const char* const cases[] = {
      "",
      " ",
      "-",
      "abc",
      "12a",
      "1,2,3",
      "1.2.3",
      "1.23,4.5",
      "1,234,56",
      "1,234.56",  // the comma is the decimal separator, so no dot may follow it
      "1.23.456,00",
      "12.34.567",
      "1.2345,6",
      ",",
      ".",
      "1 234",
      "--1",
      "1e5",
      "0x10",
      "12.3,45.6",
      "123456789012345",
      "١٢",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(Money::Parse(QString::fromUtf8(text)).has_value()) << text;
  }
}

// A dot that could group thousands or be a decimal point is never guessed:
// the reader offers the meanings an order takes, and only those. Where the
// writer is known to use a point (a JSON number, a file written under such
// a locale) it is the point.
TEST(Money, AmbiguousDotIsRefusedOfferingOnlyReadingsAnOrderTakes) {
  const struct {
    const char* text;
    const char* problem;
    qint64 pointUnits;
  } cases[] = {
      {"12.500",
       "Znesek \"12.500\" je dvoumen: lahko pomeni 12,50 ali 12.500,00. Decimalke "
       "ločite z vejico.",
       125000},
      // As a decimal point, a third decimal: no order takes 1,234.
      {"1.234",
       "Znesek \"1.234\" je dvoumen: če pomeni 1.234,00, ga tako tudi pišite. Decimalke "
       "ločite z vejico.",
       12340},
      // Negative either way: nothing to offer.
      {"-999.990", "Znesek \"-999.990\" je dvoumen. Decimalke ločite z vejico.", -9999900},
  };
  const QRegularExpression offered(QStringLiteral(R"([0-9][0-9.]*,[0-9]+)"));
  for (const auto& c : cases) {
    const MoneyReading reading = Money::Read(QString::fromLatin1(c.text));
    EXPECT_FALSE(reading.amount.has_value()) << c.text;
    EXPECT_EQ(reading.problem, QString::fromUtf8(c.problem));
    // Every reading offered is one an order takes as it is written.
    for (const QRegularExpressionMatch& match : offered.globalMatch(reading.problem)) {
      const MoneyReading taken = ReadOrderAmount(match.captured());
      EXPECT_TRUE(taken.amount.has_value())
          << match.captured().toStdString() << ": " << taken.problem.toStdString();
    }
    const auto point = Money::Parse(QString::fromLatin1(c.text), LoneDot::DecimalPoint);
    ASSERT_TRUE(point.has_value()) << c.text;
    EXPECT_EQ(point->units(), c.pointUnits) << c.text;
  }
  EXPECT_EQ(Money::Read("1,2,3").problem, u"\"1,2,3\" ni znesek (pišite na primer 1.234,56)."_qs);
  EXPECT_EQ(Money::Read("123456789012345").problem, u"Znesek \"123456789012345\" je prevelik."_qs);
  EXPECT_EQ(Money::Read(" ").problem, u"Znesek ni vpisan."_qs);
  // Nothing is rounded: a digit past the fourth decimal refuses the text.
  for (const char* text : {"0,00005", "1,99999", "-0,000049999"})
    EXPECT_EQ(Money::Read(QString::fromLatin1(text)).problem,
              QStringLiteral(u"Znesek \"%1\" ima več kot dve decimalki.").arg(text));
  EXPECT_TRUE(Money::Read("1.234,5").problem.isEmpty());
}

// A file written where "." separates the decimals reads with the marks'
// roles swapped; whatever could mean two amounts is refused, never guessed.
TEST(Money, ReadsWithEitherDecimalSeparator) {
  const struct {
    const char* text;
    QChar separator;
    std::optional<qint64> units;
    const char* problem;
  } cases[] = {
      {"12,5", u',', 125000, ""},
      {"1.234,56", u',', 12345600, ""},
      {"1234.56", u',', 12345600, ""},
      {"12.500", u',', std::nullopt,
       "Znesek \"12.500\" je dvoumen: lahko pomeni 12,50 ali 12.500,00. Decimalke ločite z "
       "vejico."},
      {"1,234.56", u',', std::nullopt, "\"1,234.56\" ni znesek (pišite na primer 1.234,56)."},
      {"12.5", u'.', 125000, ""},
      {"12.500", u'.', 125000, ""},
      {"1,234.56", u'.', 12345600, ""},
      {"1,234,567", u'.', 12345670000, ""},
      {"12,5", u'.', 125000, ""},
      {"1234,56", u'.', 12345600, ""},
      {"-3.5", u'.', -35000, ""},
      {"12,500", u'.', std::nullopt,
       "Znesek \"12,500\" je dvoumen: lahko pomeni 12.50 ali 12,500.00. Decimalke ločite s "
       "piko."},
      {"1.234,56", u'.', std::nullopt, "\"1.234,56\" ni znesek (pišite na primer 1,234.56)."},
      {"1.234.567", u'.', std::nullopt, "\"1.234.567\" ni znesek (pišite na primer 1,234.56)."},
  };
  for (const auto& c : cases) {
    const MoneyReading reading = Money::ReadWithSeparator(QString::fromLatin1(c.text), c.separator);
    const auto units = reading.amount ? std::optional(reading.amount->units()) : std::nullopt;
    EXPECT_EQ(units, c.units) << c.text << " " << char(c.separator.unicode());
    EXPECT_EQ(reading.problem, QString::fromUtf8(c.problem)) << c.text;
  }
}

TEST(Money, CentsRoundHalfAwayFromZero) {
  const struct {
    qint64 units;
    qint64 cents;
    const char* text;
  } cases[] = {
      {0, 0, "0,00"},
      {49, 0, "0,00"},
      {50, 1, "0,01"},
      {-50, -1, "-0,01"},
      {-49, 0, "0,00"},
      {12345600, 123456, "1234,56"},
      {12345650, 123457, "1234,57"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Money::FromUnits(c.units).cents(), c.cents) << c.units;
    EXPECT_EQ(Money::FromUnits(c.units).toCentsText(), QString::fromLatin1(c.text)) << c.units;
  }
}

}  // namespace
}  // namespace nalogar
