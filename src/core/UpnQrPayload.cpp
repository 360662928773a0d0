/*
 * Turns an order into the UPN QR payload text, its ISO-8859-2 bytes, and a check that those bytes
 * fit one symbol. BuildUpnQrPayload first blanks the control characters. It lays out nineteen
 * field lines, restricts the text to the code page, and appends the resulting length as the
 * twentieth line. CheckQrOrderSize chains building, encoding and the size check.
 */
#include "core/UpnQrPayload.h"

#include "core/Formats.h"
#include "core/PurposeCodes.h"
#include "core/TextEncoding.h"

namespace nalogar {
namespace {

constexpr int kAmountDigits = 11;
// The control length is the twentieth line, so the field array holds one fewer.
constexpr int kControlLengthLine = 20;

// Removes blanks and control characters (codes 0 to 32) at both ends only.
QString TrimControls(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

}  // namespace

std::optional<QString> CheckQrPayloadSize(const QByteArray& payloadBytes) {
  if (payloadBytes.size() <= kMaxUpnQrPayloadBytes) return std::nullopt;
  return QStringLiteral(u"Podatki naloga so predolgi za QR kodo: %1 znakov, sprejme jih največ %2.")
      .arg(payloadBytes.size())
      .arg(kMaxUpnQrPayloadBytes);
}

std::optional<QString> CheckQrOrderSize(const PaymentOrder& order) {
  // The whole payload is built and encoded only to count its bytes.
  return CheckQrPayloadSize(EncodeUpnQrPayload(BuildUpnQrPayload(order)));
}

QString BuildUpnQrPayload(const PaymentOrder& dirty) {
  const PaymentOrder order = WithoutControlCharacters(dirty);
  const OrderParty& payer = order.placnik;
  const OrderParty& recipient = order.prejemnik;
  // The array order is the payload's line order. The empty entries are fields this code never
  // fills.
  const QString lines[kControlLengthLine - 1] = {
      QStringLiteral("UPNQR"),
      {},  // payer account
      {},  // deposit
      {},  // withdrawal
      {},  // payer reference
      TrimControls(payer.naziv),
      TrimControls(payer.naslov),
      TrimControls(payer.kraj),
      ZeroPad(order.znesek.cents(), kAmountDigits),
      {},  // payment date
      {},  // urgent
      EffectivePurposeCode(order.kodanamena),
      TrimControls(order.namen),
      order.tiskajRok ? FormatPrintedDate(order.rok) : QString(),
      QStringLiteral("SI56") + recipient.iban.left(15),
      TrimControls(recipient.ref1) + TrimControls(recipient.ref2),
      TrimControls(recipient.naziv),
      TrimControls(recipient.naslov),
      TrimControls(recipient.kraj),
  };
  QString payload;
  payload.reserve(256);
  for (const QString& line : lines) {
    payload += line;
    payload += QLatin1Char('\n');
  }
  // Each character the code page cannot hold becomes one "?" before measuring, so the length
  // equals the encoded byte count.
  payload = RestrictToSingleByte(payload, kIso88592);
  const qsizetype length = payload.size();
  // The length counts the nineteen lines with their line feeds, but not its own line. For example,
  // 87 is written as "087" and 312 as "312".
  payload += (length < 100 ? QStringLiteral("0") : QString()) + QString::number(length);
  payload += QLatin1Char('\n');
  return payload;
}

QByteArray EncodeUpnQrPayload(const QString& payload) {
  return EncodeSingleByte(payload, kIso88592);
}

}  // namespace nalogar
