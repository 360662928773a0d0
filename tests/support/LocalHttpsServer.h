#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

#include "platform/net/HttpClient.h"
#include "support/ServerProcess.h"

namespace nalogar::test {

// An HTTPS server on 127.0.0.1 with a certificate of the test authority (or
// any other pair given). Its answers are set per path while it runs.
class LocalHttpsServer {
 public:
  LocalHttpsServer();
  LocalHttpsServer(const QString& certFile, const QString& keyFile);

  // Client options that trust the test authority, with time-outs of 3 s.
  static HttpOptions TrustingClientOptions();

  QString BaseUrl() const;
  QUrl Url(const QString& path) const { return QUrl(BaseUrl() + path); }

  void Serve(const QString& path, const QByteArray& body, int status = 200);
  void ServeWithoutLength(const QString& path, const QByteArray& body);
  void Redirect(const QString& path, const QString& location);
  void Drop(const QString& path);
  void Hang(const QString& path, int seconds);
  // The body in pieces of `chunk` bytes every `intervalMs`, announced or not.
  void Drip(const QString& path, const QByteArray& body, int chunk, int intervalMs,
            bool withLength = true);
  // `size` bytes as fast as the client takes them, announced or not.
  void Flood(const QString& path, qint64 size, bool withLength);
  // The first `bytes` of the body, then nothing for `seconds`.
  void Stall(const QString& path, const QByteArray& body, int bytes, int seconds);
  // Back to 404 for the path.
  void Forget(const QString& path);

 private:
  void Route(const QString& path, QJsonObject route, const QByteArray* body);

  QTemporaryDir m_root;
  QJsonObject m_routes;
  int m_files = 0;
  std::unique_ptr<ServerProcess> m_process;
};

}  // namespace nalogar::test
