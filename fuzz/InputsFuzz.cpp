// libFuzzer target for the text that reaches the program from outside other
// than RTF: a payers CSV file, an amount typed or imported, and an orders
// file of the export command. The first byte chooses the reader; the rest is
// its input. Beyond "no crash, no sanitizer report, no hang" it checks the
// round trips the program relies on:
//  - an amount that reads, written as whole cents, reads back as those cents;
//  - a payer line that imports, exported and imported again, is the same payer;
//  - no line of a payers file comes out with a replacement character;
//  - an order that the export's check lets through makes a symbol.
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "core/Money.h"
#include "core/PayerCsv.h"
#include "core/QrSymbol.h"
#include "core/UpnQrPayload.h"
#include "sheets/OrdersJson.h"
#include "sheets/SheetForms.h"

namespace {

using namespace nalogar;

// The program's own names (OrdersFile, ReadOrdersFile, …) are in scope here:
// the target's steps are named Fuzz* so that none of them is taken for one.

#define CHECK(condition)                                           \
  do {                                                             \
    if (!(condition)) {                                            \
      std::fprintf(stderr, "fuzz check failed: %s\n", #condition); \
      std::abort();                                                \
    }                                                              \
  } while (false)

void FuzzAmount(const QByteArray& bytes) {
  const std::optional<Money> amount = Money::Parse(QString::fromUtf8(bytes));
  // Far from the ends of the range, so whole cents cannot overflow.
  if (!amount || amount->units() > Money::FromCents(1'000'000'000'000'000).units() ||
      amount->units() < -Money::FromCents(1'000'000'000'000'000).units())
    return;
  const std::optional<Money> again = Money::Parse(amount->toCentsText());
  CHECK(again && again->units() == Money::FromCents(amount->cents()).units());
}

void FuzzPayersCsv(const QByteArray& bytes) {
  const DecodedCsv decoded = DecodeCsv(bytes);
  for (const QString& line : decoded.lines) {
    // What a misread file leaves behind never comes out as a line.
    CHECK(!line.contains(QChar::ReplacementCharacter));
    const auto parsed = ParsePayerCsvLine(line);
    if (!std::holds_alternative<PayerCsvRecord>(parsed)) continue;
    const PayerCsvRecord& payer = std::get<PayerCsvRecord>(parsed);
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
      // As the export writes it: the header first, then the payer.
      const QString exported = JoinCsvLines(
          {QString::fromLatin1(kPayerCsvHeader), FormatPayerCsvLine(payer, separator)});
      const QByteArray file = EncodeCsv(exported, decoded.encoding);
      const DecodedCsv again = DecodeCsv(file);
      CHECK(again.problems.isEmpty() && again.lines.size() == 2);
      const auto reimported = ParsePayerCsvLine(again.lines.last(), separator);
      CHECK(std::holds_alternative<PayerCsvRecord>(reimported));
      CHECK(std::get<PayerCsvRecord>(reimported) == payer);
    }
  }
}

void FuzzOrdersFile(const QByteArray& bytes) {
  const OrdersJsonResult read = ReadOrdersJson(bytes);
  for (const JsonOrder& entry : read.orders) {
    if (entry.blank) continue;
    // As nalogar-export --payload checks it: what passes must make a symbol.
    const CheckedOrder checked = CheckOrder(Form("qr1"), FormPart(entry.part.order));
    if (checked.refusal()) continue;
    const QByteArray payload = EncodeUpnQrPayload(BuildUpnQrPayload(checked.part.order));
    CHECK(EncodeUpnQrSymbol(payload).ok());
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "inputs-fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);  // the check measures texts in the form's fonts
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
  switch (data[0] % 3) {
    case 0:
      FuzzAmount(rest);
      break;
    case 1:
      FuzzPayersCsv(rest);
      break;
    default:
      FuzzOrdersFile(rest);
      break;
  }
  return 0;
}
