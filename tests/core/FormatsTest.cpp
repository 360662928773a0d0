/*
 * Tests for text formatting shared by the form, the messages and the purpose codes. They cover
 * FormatIban grouping, IsDigitsOnly, ZeroPad, amount texts under several locales, the cutting of
 * long values quoted in messages, the printed date, and the purpose-code table with its lookups
 * and error texts. Money amounts here count units of 1/10000, so 12345600 units is 1.234,56.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

#include "core/Formats.h"
#include "core/Normalize.h"
#include "core/PurposeCodes.h"

namespace nalogar {
namespace {

// Digits get an SI56 prefix and are grouped in fours. Anything past the fifteenth digit is
// dropped, a short input keeps the trailing blanks shown, and empty input stays empty without the
// prefix.
TEST(Formats, FormatIbanGroupsUpToFifteenDigits) {
  const struct {
    const char* digits;
    const char* shown;
  } cases[] = {
      {"056000000012345", "SI56 0560 0000 0012 345"},
      {"1234", "SI56 1234   "},
      {"12345", "SI56 1234 5  "},
      {"0560000000123456789", "SI56 0560 0000 0012 345"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatIban(QString::fromLatin1(c.digits)), QString::fromLatin1(c.shown)) << c.digits;
  }
}

// Only ASCII 0 to 9 count as digits: blanks, a sign and Arabic-Indic digits fail, while the empty
// string passes.
TEST(Formats, IsDigitsOnly) {
  EXPECT_TRUE(IsDigitsOnly(QString()));
  EXPECT_TRUE(IsDigitsOnly(QStringLiteral("0123456789")));
  EXPECT_FALSE(IsDigitsOnly(QStringLiteral("12 34")));
  EXPECT_FALSE(IsDigitsOnly(QStringLiteral("-12")));
  EXPECT_FALSE(IsDigitsOnly(QStringLiteral(u"١٢")));  // digits of another script
}

// The width is a minimum: 123456789012 has 12 digits and stays whole at width 11, and a minus sign
// goes before the zeros.
TEST(Formats, ZeroPadKeepsLongNumbersWhole) {
  EXPECT_EQ(ZeroPad(1234, 11), QStringLiteral("00000001234"));
  EXPECT_EQ(ZeroPad(0, 11), QStringLiteral("00000000000"));
  EXPECT_EQ(ZeroPad(99'999'999'999, 11), QStringLiteral("99999999999"));
  EXPECT_EQ(ZeroPad(123'456'789'012, 11), QStringLiteral("123456789012"));
  EXPECT_EQ(ZeroPad(-42, 4), QStringLiteral("-0042"));
  EXPECT_EQ(ZeroPad(std::numeric_limits<qint64>::min(), 1), QStringLiteral("-9223372036854775808"));
}

// The forms are Slovenian: the same text under every number format.
TEST(Formats, AmountsAreSlovenianWhateverTheLocale) {
  const struct {
    qint64 units;
    const char* shown;
    const char* printed;
  } cases[] = {
      {12345600, "1.234,56", "***1.234,56"},
      {99'999'999'999 * 100, "999.999.999,99", "***999.999.999,99"},
      {100'000'000 * 10000LL, "100.000.000,00", "***100.000.000,00"},
      {500, "0,05", "***0,05"},
      {12345, "1,23", "***1,23"},
      {-12345600, "-1.234,56", "***-1.234,56"},
      {0, "0,00", ""},  // a zero amount leaves its boxes blank
  };
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                                QLocale(QLocale::Slovenian, QLocale::Slovenia)}) {
    QLocale::setDefault(locale);
    for (const auto& c : cases) {
      const Money amount = Money::FromUnits(c.units);
      EXPECT_EQ(FormatAmount(amount), c.shown) << locale.name().toStdString();
      EXPECT_EQ(FormatPrintedAmount(amount), c.printed) << locale.name().toStdString();
    }
  }
  // Restores the C locale so that later tests do not run under the last locale of the loop.
  QLocale::setDefault(QLocale::c());
}

// A pasted page of text or a damaged file's field would otherwise fill the
// message dialog; what the value begins with is enough to find it.
TEST(Formats, MessagesQuoteALongValueCut) {
  // A value of forty-one characters is quoted whole; at 42 it is cut to 40 and an ellipsis U+2026
  // is added. In the emoji case the 40th code unit would be the first half of a surrogate pair, so
  // the cut falls after 39.
  const QString forty(40, QLatin1Char('7'));
  EXPECT_EQ(ValueInMessage(forty + QStringLiteral("8")), forty + QStringLiteral("8"));
  EXPECT_EQ(ValueInMessage(forty + QStringLiteral("89")), forty + QChar(0x2026));
  // Not half of a letter outside the basic plane.
  const QString emoji = QString(39, QLatin1Char('a')) + QString::fromUtf8("😀😀😀");
  EXPECT_EQ(ValueInMessage(emoji), QString(39, QLatin1Char('a')) + QChar(0x2026));

  const QString letters(5000, QLatin1Char('A'));
  const QString digits(5000, QLatin1Char('9'));
  const QString decimals = QStringLiteral("1,") + digits;
  const struct {
    QString problem;
    QString quoted;
  } cases[] = {
      {Money::Read(letters).problem, letters.left(40)},
      {Money::Read(digits).problem, digits.left(40)},
      {Money::Read(decimals).problem, decimals.left(40)},
      {ReadAccount(letters).problem, letters.left(40)},
  };
  // The problems from Money::Read and ReadAccount on 5000-character input all quote the first 40
  // characters plus an ellipsis and stay under 160 characters.
  for (const auto& c : cases) {
    EXPECT_TRUE(c.problem.contains(c.quoted + QChar(0x2026))) << c.problem.toStdString();
    EXPECT_LT(c.problem.size(), 160) << c.problem.left(200).toStdString();
  }
}

TEST(Formats, PrintedDateIsDayMonthYear) {
  EXPECT_EQ(FormatPrintedDate(QDate(2026, 3, 7)), QStringLiteral("07.03.2026"));
  EXPECT_EQ(FormatPrintedDate(QDate()), QString());
}

// Each entry is a four-character code, " - " and a description. The codes, taken as the first four
// characters, must be valid and all different, and kDefaultPurposeCodeIndex points at PRCP.
TEST(PurposeCodes, TableHas126DistinctCodesAndThePrcpDefault) {
  const QStringList& items = PurposeCodes();
  ASSERT_EQ(items.size(), kPurposeCodeCount);
  EXPECT_EQ(items[kDefaultPurposeCodeIndex], QStringLiteral(u"PRCP - Plačilo izdatka"));
  EXPECT_EQ(items.first(), QStringLiteral(u"ACCT - Prenos sredstev med računi stranke"));
  EXPECT_EQ(items[13], QStringLiteral(u"BUSB - Plačilo avtobusnega prevoza"));
  EXPECT_EQ(items[14], QStringLiteral(u"B700 - Izvršbe"));
  EXPECT_EQ(items[72], QStringLiteral(u"INTC - Plačilo med dvema podjetjima v sku."));
  EXPECT_EQ(items.last(), QStringLiteral(u"WTER - Plačilo računa za vodo"));
  QSet<QString> codes;
  for (const QString& item : items) {
    EXPECT_EQ(item.mid(4, 3), QStringLiteral(" - ")) << item.toStdString();
    EXPECT_TRUE(IsValidPurposeCode(item.left(4))) << item.toStdString();
    codes.insert(item.left(4));
  }
  EXPECT_EQ(codes.size(), kPurposeCodeCount);
}

// EffectivePurposeCode takes the first four characters without trimming, so " PRCP" gives " PRC".
// It upper-cases them, so "Prcp" becomes PRCP, while the č in "čPRC" stays as it is.
TEST(PurposeCodes, EffectiveCodeAndCheck) {
  const struct {
    const char16_t* field;
    const char16_t* code;
    bool valid;
  } cases[] = {
      {u"prcp - plačilo izdatka", u"PRCP", true},
      {u"PRCP - Plačilo izdatka", u"PRCP", true},
      {u"PRCPXYZ", u"PRCP", true},
      {u"b700", u"B700", true},
      {u"PRC", u"PRC", false},
      {u"", u"", false},
      {u" PRCP", u" PRC", false},
      {u"čPRC", u"čPRC", false},
      {u"Prcp", u"PRCP", true},
  };
  for (const auto& c : cases) {
    const QString code = EffectivePurposeCode(QString::fromUtf16(c.field));
    EXPECT_EQ(code, QString::fromUtf16(c.code)) << QString::fromUtf16(c.field).toStdString();
    EXPECT_EQ(IsValidPurposeCode(code), c.valid) << code.toStdString();
  }
  EXPECT_FALSE(IsValidPurposeCode(QStringLiteral("prcp")));  // the check itself is exact
}

// Without a part the text has no parentheses; with one, the part's name goes in lower case before
// the comma.
TEST(PurposeCodes, ErrorTextsNameThePart) {
  EXPECT_EQ(PurposeCodeErrorText(), QStringLiteral(u"Napačna koda namena, prosimo preverite."));
  EXPECT_EQ(PurposeCodeErrorText(OrderPart::Top),
            QStringLiteral(u"Napačna koda namena (zgornji del), prosimo preverite."));
  EXPECT_EQ(PurposeCodeErrorText(OrderPart::Middle),
            QStringLiteral(u"Napačna koda namena (srednji del), prosimo preverite."));
  EXPECT_EQ(PurposeCodeErrorText(OrderPart::Bottom),
            QStringLiteral(u"Napačna koda namena (spodnji del), prosimo preverite."));
}

}  // namespace
}  // namespace nalogar
