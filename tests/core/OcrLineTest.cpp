/*
 * Tests for the OCR line. BuildOcrLine turns a reference number, an account text and an amount
 * into five segments ending in l, m, n, l and m. OcrAmountText writes the amount, and
 * OcrReferenceProblem decides which reference numbers the line takes.
 */
#include <gtest/gtest.h>

#include "core/OcrLine.h"

namespace nalogar {
namespace {

// The reference is padded to 13 digits and the cents to 11, and both stay whole when longer.
// Account "012340123456789" splits into its first five digits, padded with 000 as "01234000l", and
// the remaining ten as "0123456789m". An empty account gives "000l" and "m".
TEST(OcrLine, SegmentsFromReferenceAccountAndAmount) {
  const struct {
    const char* reference;
    const char* account;
    qint64 cents;
    OcrLine expected;
  } cases[] = {
      // The worked example: the account's name after the digits is not read.
      {"12345",
       "012340123456789 (Moje podjetje)",
       123456,
       {"0000000012345l", "0123456789m", "00000123456n", "01234000l", "56m"}},
      // Zero amount, empty number, empty account.
      {"", "", 0, {"0000000000000l", "m", "00000000000n", "000l", "56m"}},
      // A full number and an amount past eleven digits stay whole; no grouping.
      {"1234567890123",
       "0123401234",
       100'000'000'000,
       {"1234567890123l", "01234m", "100000000000n", "01234000l", "56m"}},
      {"12345678901234", "01234", 5, {"12345678901234l", "m", "00000000005n", "01234000l", "56m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const OcrLine line = BuildOcrLine(QString::fromLatin1(c.reference),
                                      QString::fromUtf8(c.account), Money::FromCents(c.cents));
    EXPECT_EQ(line.reference, c.expected.reference);
    EXPECT_EQ(line.account, c.expected.account);
    EXPECT_EQ(line.amount, c.expected.amount);
    EXPECT_EQ(line.bank, c.expected.bank);
    EXPECT_EQ(line.closing, c.expected.closing);
  }
}

// The amount has a decimal comma and no grouping; FromUnits(12345) is 1,2345 and comes out as
// 1,23.
TEST(OcrLine, AmountTextHasADecimalCommaAndNoGrouping) {
  EXPECT_EQ(OcrAmountText(Money::FromCents(123456)), QStringLiteral("1234,56"));
  EXPECT_EQ(OcrAmountText(Money::FromCents(99999999999)), QStringLiteral("999999999,99"));
  EXPECT_EQ(OcrAmountText(Money()), QStringLiteral("0,00"));
  EXPECT_EQ(OcrAmountText(Money::FromUnits(12345)), QStringLiteral("1,23"));
}

// Only the exact model SI12 is checked, so "si12" and "SI12 " pass any number. An empty number
// passes, and a 14-character number containing a letter gets the length message, not the digits
// one. HasOcrModel rejects the three-character "SI1".
TEST(OcrLine, OnlyAnSi12NumberIsChecked) {
  const QString tooLong = QStringLiteral(u"Referenca po modelu SI12 lahko ima največ 13 cifer.");
  const QString digits = QStringLiteral(u"Referenca po modelu SI12 lahko ima samo cifre.");
  const struct {
    const char* ref1;
    const char* ref2;
    std::optional<QString> message;
  } cases[] = {
      {"SI12", "", std::nullopt},
      {"SI12", "1234567890123", std::nullopt},
      {"SI12", "12345678901234", tooLong},
      {"SI12", "12A4", digits},
      {"SI12", "12 4", digits},
      {"SI12", "1234567890123X", tooLong},  // length is checked first
      {"si12", "12A4", std::nullopt},
      {"SI12 ", "12A4", std::nullopt},
      {"SI00", "12345678901234-56", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ref1) + "/" + c.ref2);
    EXPECT_EQ(OcrReferenceProblem(QString::fromLatin1(c.ref1), QString::fromLatin1(c.ref2)),
              c.message);
  }
  EXPECT_TRUE(HasOcrModel(QStringLiteral("SI12")));
  EXPECT_FALSE(HasOcrModel(QStringLiteral("SI1")));
}

}  // namespace
}  // namespace nalogar
