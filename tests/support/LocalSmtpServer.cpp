#include "support/LocalSmtpServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include "support/TestCrypto.h"

namespace nalogar::test {

LocalSmtpServer::LocalSmtpServer()
    : LocalSmtpServer(Tls{Certificates().serverCert, Certificates().serverKey}) {}

LocalSmtpServer::LocalSmtpServer(const Tls& tls)
    : LocalSmtpServer(QStringList{tls.certFile, tls.keyFile}) {}

LocalSmtpServer LocalSmtpServer::WithoutTls() { return LocalSmtpServer(QStringList{}); }

LocalSmtpServer LocalSmtpServer::SilentAfterData() {
  return LocalSmtpServer(
      QStringList{Certificates().serverCert, Certificates().serverKey, "--silent-after-data"});
}

LocalSmtpServer::LocalSmtpServer(const QStringList& arguments)
    : m_out(std::make_unique<QTemporaryDir>()) {
  m_process = std::make_unique<ServerProcess>(
      "local_smtp_server.py", QStringList{m_out->path(), kUser, kPassword} + arguments);
}

QList<QJsonObject> LocalSmtpServer::Received() const {
  QList<QJsonObject> result;
  const QDir out(m_out->path());
  for (int i = 0;; ++i) {
    QFile file(out.filePath(QString("mail-%1.json").arg(i)));
    if (!file.open(QIODevice::ReadOnly)) break;
    result << QJsonDocument::fromJson(file.readAll()).object();
  }
  return result;
}

int LocalSmtpServer::MessagesTakenSilently() const {
  return static_cast<int>(QDir(m_out->path()).entryList({"data-*"}, QDir::Files).size());
}

QStringList LocalSmtpServer::Logins() const {
  QFile file(QDir(m_out->path()).filePath("logins"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace nalogar::test
