#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/Money.h"
#include "core/PaymentOrder.h"

namespace nalogar {

// The most bytes a UPN QR symbol (version 15, level M) can carry.
inline constexpr qsizetype kMaxUpnQrPayloadBytes = 411;

// Nothing when the payload's bytes fit one symbol; otherwise the Slovenian
// message to show.
std::optional<QString> CheckQrPayloadSize(const QByteArray& payloadBytes);
// The same for an order's payload.
std::optional<QString> CheckQrOrderSize(const PaymentOrder& order);

// The UPN QR payload of one order: 20 lines, each ending with a line feed.
// The purpose code is expected to be checked already and the amount to pass
// OrderAmountProblem (OrderAmount.h). Control characters inside a field are blanks here, so a
// field never becomes two lines. Characters that ISO-8859-2 cannot hold are
// already "?", so the control length equals the byte count of the encoded
// payload.
QString BuildUpnQrPayload(const PaymentOrder& order);

// The payload as it goes into the symbol: ISO-8859-2, one "?" for every
// character the code page cannot hold.
QByteArray EncodeUpnQrPayload(const QString& payload);

}  // namespace nalogar
