#pragma once

#include <QByteArray>

namespace nalogar {

// True when `signature` (64 raw bytes) is a valid Ed25519 signature of `data`
// made with the private half of `publicKeyPem` (a PEM "PUBLIC KEY" block).
// Any malformed key or signature simply does not verify.
bool VerifyEd25519(const QByteArray& publicKeyPem, const QByteArray& data,
                   const QByteArray& signature);

}  // namespace nalogar
