/*
 * Checks that VerifyEd25519 accepts a signature only for the exact signed bytes, the matching PEM
 * public key and an intact 64-byte signature. It must refuse empty, truncated, padded and
 * malformed inputs, as well as a valid public key of another algorithm. Keys and signatures come
 * from the test crypto helpers.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/net/Signature.h"
#include "support/TestCrypto.h"

using nalogar::VerifyEd25519;
namespace test = nalogar::test;

TEST(Signature, OnlyTheSignedBytesWithTheRightKeyVerify) {
  const test::SigningKey key = test::MakeSigningKey();
  const test::SigningKey otherKey = test::MakeSigningKey();
  const QByteArray program("#!/bin/sh\necho nadgradnja\n");
  const QByteArray signature = test::Sign(key, program);
  // An Ed25519 signature is always 64 bytes.
  ASSERT_EQ(signature.size(), 64);

  QByteArray flipped = signature;
  // XOR with 0x01 flips the lowest bit of byte 10, leaving the length at 64.
  flipped[10] = static_cast<char>(flipped[10] ^ 0x01);
  struct Case {
    const char* what;
    QByteArray key;
    QByteArray data;
    QByteArray signature;
    bool verifies;
  };
  const Case cases[] = {
      {"the signed program", key.publicKeyPem, program, signature, true},
      {"one byte added", key.publicKeyPem, program + "x", signature, false},
      {"a truncated program", key.publicKeyPem, program.left(10), signature, false},
      {"another key", otherKey.publicKeyPem, program, signature, false},
      {"one bit of the signature flipped", key.publicKeyPem, program, flipped, false},
      {"no signature", key.publicKeyPem, program, QByteArray(), false},
      {"an error page as signature", key.publicKeyPem, program,
       QByteArray("<html><body>Not found</body></html>"), false},
      {"a signature one byte short", key.publicKeyPem, program, signature.left(63), false},
      {"no key", QByteArray(), program, signature, false},
      {"garbage as key", QByteArray("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n"),
       program, signature, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VerifyEd25519(c.key, c.data, c.signature), c.verifies) << c.what;
  }
}

TEST(Signature, AKeyOfAnotherAlgorithmIsRefused) {
  const QString folder = test::TestFilesFolder();
  // Makes a P-256 EC key pair with the openssl command line in the test files folder.
  test::RunOpenssl(folder, {"genpkey", "-algorithm", "ec", "-pkeyopt",
                            "ec_paramgen_curve:prime256v1", "-out", "ec.key"});
  test::RunOpenssl(folder, {"pkey", "-in", "ec.key", "-pubout", "-out", "ec.pub"});
  QFile pub(folder + "/ec.pub");
  ASSERT_TRUE(pub.open(QIODevice::ReadOnly));
  // The signature has the right length of 64 bytes, so only the key's algorithm can cause the
  // refusal.
  EXPECT_FALSE(VerifyEd25519(pub.readAll(), "data", QByteArray(64, 'x')));
}
