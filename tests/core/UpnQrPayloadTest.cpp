/*
 * Tests how BuildUpnQrPayload lays an order out as UPN QR text lines, and how EncodeUpnQrPayload
 * turns that text into single bytes. The cases cover the shortest payload, which field lands on
 * which line, the three-digit control length, and the blanking or replacement of characters. They
 * also cover the 411-byte size limit and which amounts OrderAmountProblem accepts. Lines() splits
 * a payload into its lines and checks that it ends with a line feed.
 */
#include <gtest/gtest.h>

#include "core/OrderAmount.h"
#include "core/QrSymbol.h"
#include "core/TextEncoding.h"
#include "core/UpnQrPayload.h"

namespace nalogar {
namespace {

// Only a purpose code and a due date are set. The date stays out of the payload because tiskajRok
// is not set, as the expected empty order shows.
PaymentOrder EmptyOrder() {
  PaymentOrder order;
  order.kodanamena = QStringLiteral("PRCP");
  order.rok = QDate(2026, 5, 4);
  return order;
}

QStringList Lines(const QString& payload) {
  QStringList lines = payload.split(QLatin1Char('\n'));
  // takeLast removes the empty piece after the final line feed. Without that trailing line feed,
  // the last field would be removed instead and the check would fail.
  EXPECT_EQ(lines.takeLast(), QString()) << "the payload must end with a line feed";
  return lines;
}

TEST(UpnQrPayload, AllEmptyOrderGivesTheShortestPayload) {
  // Counting lines one to nineteen with their line feeds gives 6 + 7 + 12 + 2 + 5 + 2 + 5 + 4 =
  // 43, the control length on the last line.
  const QByteArray expected = "UPNQR\n\n\n\n\n\n\n\n00000000000\n\n\nPRCP\n\n\nSI56\n\n\n\n\n043\n";
  EXPECT_EQ(EncodeUpnQrPayload(BuildUpnQrPayload(EmptyOrder())), expected);
}

TEST(UpnQrPayload, FieldsGoToTheirLines) {
  PaymentOrder order = EmptyOrder();
  order.placnik = {QStringLiteral("123456789012345"),
                   QStringLiteral("SI12"),
                   QStringLiteral("99"),
                   QStringLiteral("  Ana  Novak "),
                   QStringLiteral("\tUlica 1\r"),
                   QStringLiteral("1000 Ljubljana")};
  order.prejemnik = {QStringLiteral(" 05600000001234599"),
                     QStringLiteral(" SI00 "),
                     QStringLiteral(" 123-45"),
                     QStringLiteral("Podjetje"),
                     QStringLiteral("Cesta 2"),
                     QStringLiteral("2000 Maribor")};
  order.znesek = Money::FromCents(1234);
  order.kodanamena = QStringLiteral("othr - Drugi");
  order.namen = QStringLiteral("  Račun  12 ");
  order.tiskajRok = true;
  order.polog = true;
  order.dvig = true;
  order.nujno = true;

  const QStringList lines = Lines(BuildUpnQrPayload(order));
  // There are 19 field lines plus the control length.
  ASSERT_EQ(lines.size(), 20);
  // Leading and trailing blanks are trimmed but inner double blanks stay. The purpose code comes
  // out upper-cased as its first four letters. The date is written dd.MM.yyyy. The reference line
  // joins the trimmed model and reference.
  const QStringList expected = {"UPNQR",
                                "",
                                "",
                                "",
                                "",  // payer account, marks and reference are never encoded
                                "Ana  Novak",
                                "Ulica 1",
                                "1000 Ljubljana",
                                "00000001234",
                                "",
                                "",
                                "OTHR",
                                QStringLiteral(u"Račun  12"),
                                "04.05.2026",
                                "SI56 05600000001234",  // the first 15 characters, not trimmed
                                "SI00123-45",
                                "Podjetje",
                                "Cesta 2",
                                "2000 Maribor"};
  // Lines are reported numbered from one.
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;

  order.tiskajRok = false;
  // Without tiskajRok, the due-date line (the 14th) is empty.
  EXPECT_EQ(Lines(BuildUpnQrPayload(order))[13], QString());
}

TEST(UpnQrPayload, ControlLengthCountsLinesOneToNineteen) {
  const struct {
    qsizetype nameLength;
    const char* control;
  } cases[] = {{0, "043"}, {56, "099"}, {57, "100"}, {300, "343"}};
  for (const auto& c : cases) {
    PaymentOrder order = EmptyOrder();
    order.prejemnik.naziv = QString(c.nameLength, QLatin1Char('x'));
    const QString payload = BuildUpnQrPayload(order);
    EXPECT_EQ(Lines(payload).last(), QString::fromLatin1(c.control)) << c.nameLength;
    // For ASCII text, the character count equals the byte count.
    EXPECT_EQ(payload.size(), EncodeUpnQrPayload(payload).size());
  }
}

TEST(UpnQrPayload, TextIsIso88592WithOneQuestionMarkPerForeignCharacter) {
  PaymentOrder order = EmptyOrder();
  order.placnik.naziv = QStringLiteral(u"čšžČŠŽćđ");
  order.namen = QStringLiteral(u"€ 5 😀 \u001aü");
  const QString payload = BuildUpnQrPayload(order);
  const QByteArray bytes = EncodeUpnQrPayload(payload);
  // Each of the eight letters must become exactly one byte.
  EXPECT_TRUE(bytes.contains("\n\xe8\xb9\xbe\xc8\xa9\xae\xe6\xf0\n"));
  // The euro sign and the emoji are not in the code page; ü is. SUB, a
  // control character, is a blank.
  EXPECT_TRUE(bytes.contains("\n? 5 ?  \xfc\n")) << bytes.toHex().toStdString();
  // Here 43 + 8 for the name + 8 for the purpose gives 59, with the emoji counted as one
  // character.
  EXPECT_EQ(Lines(payload).last(), QStringLiteral("059"));
  // The payload text already holds one character per output byte: the emoji, two UTF-16 units, has
  // become one '?' before encoding.
  EXPECT_EQ(payload.size(), bytes.size());
}

// A line break inside a field would make the symbol carry more lines than
// the sheet: a crafted name could bring its own recipient and amount.
TEST(UpnQrPayload, ControlCharactersInsideAFieldAreBlanks) {
  // \r\n\t turns into three blanks, and U+2028, U+0085 and NUL each turn into one.
  const QString forged = QStringLiteral("Ana\nSI56999999999999999\r\n\tX\u2028Y\u0085Z\u0000!");
  const QString blanked = QStringLiteral("Ana SI56999999999999999   X Y Z !");
  PaymentOrder order = EmptyOrder();
  // Every text field gets the forged text, then the purpose code is restored so the order still
  // has one.
  ForEachTextField(order, [&](const char*, QString& text) { text = forged; });
  order.kodanamena = QStringLiteral("PRCP");
  order.prejemnik.iban = QStringLiteral("05600\n0001234");
  const QStringList lines = Lines(BuildUpnQrPayload(order));
  ASSERT_EQ(lines.size(), 20);
  // These are the payer's name, address and place, the purpose, and the recipient's name, address
  // and place.
  for (int line : {5, 6, 7, 12, 16, 17, 18}) EXPECT_EQ(lines[line], blanked) << line;
  // The IBAN is shorter than 15 characters, so it stays whole, with only its line feed blanked.
  EXPECT_EQ(lines[14], QStringLiteral("SI5605600 0001234"));
  // The reference line joins the forged model and the forged reference.
  EXPECT_EQ(lines[15], blanked + blanked);

  // The cleaned order must carry no control character in any field, and it must blank them the
  // same way the payload does.
  PaymentOrder clean = WithoutControlCharacters(order);
  ForEachTextField(clean, [&](const char* name, const QString& text) {
    EXPECT_FALSE(HasControlCharacter(text)) << name;
  });
  EXPECT_EQ(clean.placnik.naziv, blanked);
}

TEST(UpnQrPayload, PayloadSizeCheckMatchesWhatOneSymbolHolds) {
  // Both sides of the limit are checked: the size check and the encoder must agree at 411 bytes
  // and at 412.
  for (const qsizetype size : {kMaxUpnQrPayloadBytes, kMaxUpnQrPayloadBytes + 1}) {
    const QByteArray bytes(size, 'A');
    const bool fits = !CheckQrPayloadSize(bytes);
    EXPECT_EQ(fits, size <= kMaxUpnQrPayloadBytes);
    EXPECT_EQ(EncodeUpnQrSymbol(bytes).ok(), fits) << size;
  }
  EXPECT_EQ(*CheckQrPayloadSize(QByteArray(500, 'A')),
            u"Podatki naloga so predolgi za QR kodo: 500 znakov, sprejme jih največ 411."_qs);
}

TEST(UpnQrPayload, EncodingReplacesUnpairedSurrogatesToo) {
  const QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00);
  // An unpaired high surrogate and an unpaired low surrogate each become one '?'.
  EXPECT_EQ(EncodeSingleByte(text, kIso88592), QByteArray("a?b?"));
  // A codec name can also be given: windows-1250 has a byte for the euro sign, which ISO 8859-2
  // lacks.
  EXPECT_EQ(EncodeSingleByte(QStringLiteral(u"čĆ€"), "windows-1250"), QByteArray("\xe8\xc6\x80"));
}

// Whole cents from 0,00 to 999.999.999,99 go into the payload's eleven
// digits; nothing is rounded into them.
TEST(UpnQrPayload, AmountLimits) {
  // FromUnits counts ten-thousandths of a euro. So 49 units is 0,0049, and 1234 * 100 units is
  // 12,34, written as 00000001234.
  const struct {
    qint64 units;
    const char* field;    // the payload's amount, when accepted
    const char* problem;  // else what OrderAmountProblem says
  } cases[] = {
      {0, "00000000000", nullptr},
      {1234 * 100, "00000001234", nullptr},
      {99'999'999'999 * 100, "99999999999", nullptr},
      {2'147'483'648LL * 100, "02147483648", nullptr},  // past the 32-bit limit
      {49, nullptr, "Znesek \"0,0049\" ima več kot dve decimalki."},
      {99'999'999'999 * 100 + 50, nullptr, "Znesek \"999.999.999,995\" ima več kot dve decimalki."},
      {100'000'000'000 * 100, nullptr,
       "Znesek \"1.000.000.000,00\" je prevelik: nalog nosi največ 999.999.999,99 EUR."},
      {-49, nullptr, "Znesek \"-0,0049\" je negativen."},
      {-100'00, nullptr, "Znesek \"-1,00\" je negativen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    PaymentOrder order = EmptyOrder();
    order.znesek = Money::FromUnits(c.units);
    const std::optional<QString> problem = OrderAmountProblem(order.znesek);
    if (c.field) {
      EXPECT_FALSE(problem);
      EXPECT_EQ(Lines(BuildUpnQrPayload(order))[8], QString::fromLatin1(c.field));
    } else {
      // A refused amount must give exactly this message, and an accepted one must give none.
      EXPECT_EQ(problem, QString::fromUtf8(c.problem));
    }
  }
}

}  // namespace
}  // namespace nalogar
