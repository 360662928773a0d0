#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/OrderAmount.h"
#include "core/QrSymbol.h"
#include "core/UpnQrPayload.h"
#include "support/QrReadBack.h"

namespace nalogar {
namespace {

PaymentOrder SampleOrder(int n) {
  PaymentOrder order;
  order.placnik.naziv = QStringLiteral(u"Ana Žužek %1").arg(n);
  order.placnik.naslov = QStringLiteral(u"Čopova ulica 14");
  order.placnik.kraj = QStringLiteral(u"1000 Ljubljana");
  order.znesek = Money::FromCents(123456 + n);
  order.kodanamena = QStringLiteral(u"OTHR - Drugi nameni plačila");
  order.namen = QStringLiteral(u"Članarina za leto 2026");
  order.rok = QDate(2026, 12, 31);
  order.tiskajRok = true;
  order.prejemnik.iban = QStringLiteral("056000000012345");
  order.prejemnik.ref1 = QStringLiteral("SI00");
  order.prejemnik.ref2 = QStringLiteral("123-45");
  order.prejemnik.naziv = QStringLiteral(u"Društvo Šiška");
  order.prejemnik.naslov = QStringLiteral(u"Trg 3");
  order.prejemnik.kraj = QStringLiteral(u"2000 Maribor");
  return order;
}

TEST(QrSymbol, DecodesToTheExactPayloadBytesWithEci4) {
  PaymentOrder empty;
  empty.rok = QDate(2026, 1, 1);
  for (const PaymentOrder& order : {empty, SampleOrder(0)}) {
    const QByteArray bytes = EncodeUpnQrPayload(BuildUpnQrPayload(order));
    const QrSymbolResult symbol = EncodeUpnQrSymbol(bytes);
    ASSERT_TRUE(symbol.ok()) << symbol.error.toStdString();
    EXPECT_EQ(symbol.matrix.size, 77);  // version 15
    const test::DecodedQr decoded = test::DecodeQrMatrix(symbol.matrix);
    ASSERT_TRUE(decoded.found);
    EXPECT_EQ(decoded.bytes, bytes);
    EXPECT_TRUE(decoded.hasEci4);
    EXPECT_EQ(decoded.ecLevel, QStringLiteral("M"));
  }
}

TEST(QrSymbol, SlovenianLettersTravelAsSingleIso88592Bytes) {
  const QrSymbolResult symbol = MakeUpnQrSymbol(SampleOrder(1));
  ASSERT_TRUE(symbol.ok());
  const QByteArray bytes = test::DecodeQrMatrix(symbol.matrix).bytes;
  EXPECT_TRUE(
      bytes.contains("Ana \xae"
                     "u\xbe"
                     "ek 1"))
      << bytes.toHex().toStdString();
  EXPECT_TRUE(bytes.contains("\xc8opova"));
}

TEST(QrSymbol, RefusedInputAndAmountsComeBackAsMessages) {
  // In Slovenian, not in the encoder's words.
  const QrSymbolResult tooLong = EncodeUpnQrSymbol(QByteArray(2000, 'A'));
  EXPECT_FALSE(tooLong.ok());
  EXPECT_EQ(tooLong.error, *CheckQrPayloadSize(QByteArray(2000, 'A')));

  PaymentOrder order = SampleOrder(2);
  order.znesek = Money::FromCents(-1);
  const QrSymbolResult negative = MakeUpnQrSymbol(order);
  EXPECT_FALSE(negative.ok());
  EXPECT_EQ(negative.error, *OrderAmountProblem(order.znesek));
  EXPECT_EQ(negative.matrix.size, 0);
}

TEST(QrSymbol, ConcurrentCallsGiveTheSameSymbolsAsSerialOnes) {
  constexpr int kOrders = 24;
  std::vector<QrMatrix> serial(kOrders);
  for (int i = 0; i < kOrders; ++i) serial[i] = MakeUpnQrSymbol(SampleOrder(i)).matrix;

  std::vector<QrMatrix> parallel(kOrders);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&parallel, t] {
      for (int i = t; i < kOrders; i += 4) parallel[i] = MakeUpnQrSymbol(SampleOrder(i)).matrix;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kOrders; ++i) {
    EXPECT_EQ(parallel[i], serial[i]) << i;
    EXPECT_EQ(test::DecodeQrMatrix(parallel[i]).bytes,
              EncodeUpnQrPayload(BuildUpnQrPayload(SampleOrder(i))));
  }
}

}  // namespace
}  // namespace nalogar
