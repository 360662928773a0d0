/*
 * Tests the UPN QR symbol end to end: payloads built from orders are encoded, read back with
 * DecodeQrMatrix and compared byte for byte, along with size, ECI and error-correction level.
 * Refused payloads and amounts must come back with the same messages that CheckQrPayloadSize and
 * OrderAmountProblem give. Matrices made on four threads must equal serial ones. For 400 fixed and
 * seeded payloads, the matrix must equal the one zint's BARCODE_UPNQR makes with its own mask
 * choice.
 */
#include <gtest/gtest.h>
#include <zint.h>

#include <QRandomGenerator>

#include <memory>
#include <thread>
#include <vector>

#include "core/OrderAmount.h"
#include "core/QrSymbol.h"
#include "core/UpnQrPayload.h"
#include "support/QrReadBack.h"

namespace nalogar {
namespace {

// The index changes both the payer's name and the amount (123456 + n cents), so each n gives a
// different payload. Several texts carry Slovenian letters outside ASCII.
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
  // Both a nearly empty order and a full one must come out as 77 modules, so the symbol's size
  // does not follow the payload's length.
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
  // The literal is split after each escape so that a following hex letter, such as the 'e' of
  // "ek", is not absorbed into the escape. The name's Ž and ž must each arrive as one byte, not as
  // UTF-8 pairs.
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
  // The encoder's refusal must be word for word the size check's message.
  EXPECT_EQ(tooLong.error, *CheckQrPayloadSize(QByteArray(2000, 'A')));

  PaymentOrder order = SampleOrder(2);
  order.znesek = Money::FromCents(-1);
  const QrSymbolResult negative = MakeUpnQrSymbol(order);
  EXPECT_FALSE(negative.ok());
  EXPECT_EQ(negative.error, *OrderAmountProblem(order.znesek));
  // A refused amount also leaves the matrix empty.
  EXPECT_EQ(negative.matrix.size, 0);
}

TEST(QrSymbol, ConcurrentCallsGiveTheSameSymbolsAsSerialOnes) {
  constexpr int kOrders = 24;
  std::vector<QrMatrix> serial(kOrders);
  // The serial run is the reference for the threaded one.
  for (int i = 0; i < kOrders; ++i) serial[i] = MakeUpnQrSymbol(SampleOrder(i)).matrix;

  std::vector<QrMatrix> parallel(kOrders);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&parallel, t] {
      // Thread t takes indices t, t+4, t+8 and so on, so each slot of parallel is written by
      // exactly one thread.
      for (int i = t; i < kOrders; i += 4) parallel[i] = MakeUpnQrSymbol(SampleOrder(i)).matrix;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < kOrders; ++i) {
    EXPECT_EQ(parallel[i], serial[i]) << i;
    // Each threaded matrix must also decode to its own order's payload, so two runs that agree on
    // a wrong symbol still fail.
    EXPECT_EQ(test::DecodeQrMatrix(parallel[i]).bytes,
              EncodeUpnQrPayload(BuildUpnQrPayload(SampleOrder(i))));
  }
}

// The symbol as zint makes it when it chooses the mask itself.
QrMatrix ZintsOwnChoice(const QByteArray& payload) {
  // The deleter releases the zint symbol on every return from this function.
  const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(),
                                                                    ZBarcode_Delete);
  symbol->symbology = BARCODE_UPNQR;
  // DATA_MODE makes zint take the bytes as given, with no conversion from UTF-8.
  symbol->input_mode = DATA_MODE;
  // zint's return codes below ZINT_ERROR are warnings, so a warning still passes.
  EXPECT_LT(ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(payload.data()),
                            int(payload.size())),
            ZINT_ERROR);
  QrMatrix matrix;
  matrix.size = symbol->rows;
  for (int row = 0; row < matrix.size; ++row)
    for (int column = 0; column < matrix.size; ++column)
      matrix.modules.push_back((symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1);
  return matrix;
}

// The mask is chosen here rather than by zint, to spare its time: every
// symbol must still be the one zint would have made, whatever the payload's
// length and bytes (a different mask would print a different symbol).
TEST(QrSymbol, TheMaskIsTheOneZintChooses) {
  // The fixed seed makes the same 400 payloads on every run, so a failure repeats.
  QRandomGenerator random(21);
  // Fixed edge cases come first: a single byte, 411 line feeds, 411 letters, and a real order's
  // payload.
  std::vector<QByteArray> payloads = {QByteArray(1, 'U'), QByteArray(411, '\n'),
                                      QByteArray(411, 'A'),
                                      EncodeUpnQrPayload(BuildUpnQrPayload(SampleOrder(1)))};
  while (payloads.size() < 400) {
    // bounded(411) gives 0 to 410, so lengths run from 1 to 411.
    QByteArray bytes(qsizetype(1 + random.bounded(411)), Qt::Uninitialized);
    const int kind = random.bounded(3);  // text, text with Latin-2 letters, any byte
    for (char& c : bytes) {
      const int r = random.bounded(100);
      // In every kind, 15% of bytes are line feeds. Kind 2 otherwise draws any byte. Kind 1 draws
      // 0xA0 to 0xFF for r from 15 to 19. All other bytes are printable ASCII, 32 to 126.
      c = char(r < 15                ? '\n'
               : kind == 2           ? random.bounded(256)
               : r < 20 && kind == 1 ? 0xA0 + random.bounded(96)
                                     : 32 + random.bounded(95));
    }
    payloads.push_back(bytes);
  }
  for (const QByteArray& payload : payloads) {
    const QrSymbolResult symbol = EncodeUpnQrSymbol(payload);
    ASSERT_TRUE(symbol.ok()) << symbol.error.toStdString();
    // The payload's hex goes into the failure message so the case can be rebuilt.
    ASSERT_EQ(symbol.matrix, ZintsOwnChoice(payload)) << payload.toHex().toStdString();
  }
}

}  // namespace
}  // namespace nalogar
