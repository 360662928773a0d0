#pragma once

namespace nalogar {

// The maker's Ed25519 public key. Every downloaded update program must carry a
// detached signature (".sig", 64 raw bytes) made with its private half, or it
// is deleted instead of started. The private half is kept by the maker, never
// in this source.
inline constexpr const char* kMakerPublicKeyPem =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAtT8z4J27EaFYdyx1Jw+pepBtvm3vGvVNRDx4OR2hjJU=\n"
    "-----END PUBLIC KEY-----\n";

}  // namespace nalogar
