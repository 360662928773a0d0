#include <gtest/gtest.h>

#include "core/Money.h"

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
      {"1234.56", 12345600},
      {"1,234.56", 12345600},
      {"1.234.567", 12345670000},
      {"1.234.567,8", 12345678000},
      {"1.234", 12340},  // a lone separator is the decimal one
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
      // rounding past four decimals: half away from zero
      {"0,00005", 1},
      {"0,000049999", 0},
      {"-0,00005", -1},
      {"1,99999", 20000},
      {"99999999999999,99995", 999999999999999999 + 1},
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
