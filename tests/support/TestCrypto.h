#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nalogar::test {

// Certificates made with the openssl command for this test process only:
// a test authority, a server certificate it signed for 127.0.0.1, one it
// signed for another host, and one from an authority nobody trusts.
struct TestCertificates {
  QString caCert;
  QString serverCert;
  QString serverKey;
  QString otherHostCert;
  QString otherHostKey;
  QString strangerCert;
  QString strangerKey;
};
const TestCertificates& Certificates();

// A throwaway Ed25519 key pair and detached signatures made with it.
struct SigningKey {
  QString privateKeyFile;
  QByteArray publicKeyPem;
};
SigningKey MakeSigningKey();
QByteArray Sign(const SigningKey& key, const QByteArray& data);

// Runs the openssl command in `folder`; a failure fails the calling test.
void RunOpenssl(const QString& folder, const QStringList& arguments);

// The folder this test process keeps its generated files in.
QString TestFilesFolder();

}  // namespace nalogar::test
