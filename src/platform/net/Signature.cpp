#include "platform/net/Signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace nalogar {

namespace {

struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

constexpr int kSignatureSize = 64;

}  // namespace

bool VerifyEd25519(const QByteArray& publicKeyPem, const QByteArray& data,
                   const QByteArray& signature) {
  if (signature.size() != kSignatureSize || publicKeyPem.isEmpty()) return false;
  const std::unique_ptr<BIO, BioFree> bio(
      BIO_new_mem_buf(publicKeyPem.constData(), static_cast<int>(publicKeyPem.size())));
  if (!bio) return false;
  const std::unique_ptr<EVP_PKEY, KeyFree> key(
      PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  // Only an Ed25519 key may vouch for a download, whatever else the PEM holds.
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return false;
  const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
    return false;
  }
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                          static_cast<size_t>(signature.size()),
                          reinterpret_cast<const unsigned char*>(data.constData()),
                          static_cast<size_t>(data.size())) == 1;
}

}  // namespace nalogar
