#include "support/TestCrypto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "support/TestFiles.h"

namespace nalogar::test {

namespace {

// Keys and signatures are never empty: an empty read means the tool failed.
QByteArray ReadAll(const QString& path) {
  const QByteArray bytes = ReadBytes(path);
  EXPECT_FALSE(bytes.isEmpty()) << path.toStdString();
  return bytes;
}

const QStringList kEcKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

void MakeAuthority(const QString& folder, const QString& name) {
  RunOpenssl(folder,
             QStringList{"req", "-x509"} + kEcKey +
                 QStringList{"-keyout", name + ".key", "-out", name + ".pem", "-days", "2", "-subj",
                             "/CN=" + name, "-addext", "basicConstraints=critical,CA:TRUE",
                             "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
}

void MakeServer(const QString& folder, const QString& name, const QString& authority,
                const QString& altName) {
  WriteBytes(folder + "/" + name + ".ext",
             "subjectAltName=" + altName.toUtf8() +
                 "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
  RunOpenssl(folder, QStringList{"req", "-new"} + kEcKey +
                         QStringList{"-keyout", name + ".key", "-out", name + ".csr", "-subj",
                                     "/CN=" + name});
  RunOpenssl(folder, {"x509", "-req", "-in", name + ".csr", "-CA", authority + ".pem", "-CAkey",
                      authority + ".key", "-CAcreateserial", "-out", name + ".pem", "-days", "2",
                      "-extfile", name + ".ext"});
}

}  // namespace

QString TestFilesFolder() {
  static QTemporaryDir folder;
  return folder.path();
}

void RunOpenssl(const QString& folder, const QStringList& arguments) {
  QProcess process;
  process.setWorkingDirectory(folder);
  process.start("openssl", arguments);
  ASSERT_TRUE(process.waitForFinished(30000));
  ASSERT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString() << "\n"
                                   << process.readAllStandardError().toStdString();
}

const TestCertificates& Certificates() {
  static const TestCertificates certificates = [] {
    const QString dir = TestFilesFolder() + "/certificates";
    QDir().mkpath(dir);
    MakeAuthority(dir, "ca");
    MakeAuthority(dir, "stranger-ca");
    MakeServer(dir, "server", "ca", "IP:127.0.0.1");
    MakeServer(dir, "other-host", "ca", "DNS:elsewhere.invalid");
    MakeServer(dir, "stranger", "stranger-ca", "IP:127.0.0.1");
    const auto at = [&](const char* name) { return dir + "/" + name; };
    return TestCertificates{at("ca.pem"),         at("server.pem"),     at("server.key"),
                            at("other-host.pem"), at("other-host.key"), at("stranger.pem"),
                            at("stranger.key")};
  }();
  return certificates;
}

SigningKey MakeSigningKey() {
  static int count = 0;
  const QString name = QString("signing-%1").arg(++count);
  const QString folder = TestFilesFolder();
  RunOpenssl(folder, {"genpkey", "-algorithm", "ed25519", "-out", name + ".key"});
  RunOpenssl(folder, {"pkey", "-in", name + ".key", "-pubout", "-out", name + ".pub"});
  return {folder + "/" + name + ".key", ReadAll(folder + "/" + name + ".pub")};
}

QByteArray Sign(const SigningKey& key, const QByteArray& data) {
  static int count = 0;
  const QString name = QString("signed-%1").arg(++count);
  const QString folder = TestFilesFolder();
  WriteBytes(folder + "/" + name, data);
  RunOpenssl(folder, {"pkeyutl", "-sign", "-rawin", "-inkey", key.privateKeyFile, "-in", name,
                      "-out", name + ".sig"});
  return ReadAll(folder + "/" + name + ".sig");
}

}  // namespace nalogar::test
