#include "support/LocalHttpsServer.h"

#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>

#include "support/TestCrypto.h"

namespace nalogar::test {

LocalHttpsServer::LocalHttpsServer()
    : LocalHttpsServer(Certificates().serverCert, Certificates().serverKey) {}

LocalHttpsServer::LocalHttpsServer(const QString& certFile, const QString& keyFile) {
  m_process = std::make_unique<ServerProcess>("local_https_server.py",
                                              QStringList{m_root.path(), certFile, keyFile});
}

HttpOptions LocalHttpsServer::TrustingClientOptions() {
  HttpOptions options;
  options.extraCaCertificates = QSslCertificate::fromPath(Certificates().caCert);
  options.connectTimeoutMs = 3000;
  options.responseTimeoutMs = 3000;
  return options;
}

QString LocalHttpsServer::BaseUrl() const {
  return QString("https://127.0.0.1:%1").arg(m_process->port());
}

void LocalHttpsServer::Serve(const QString& path, const QByteArray& body, int status) {
  Route(path, {{"status", status}}, &body);
}

void LocalHttpsServer::ServeWithoutLength(const QString& path, const QByteArray& body) {
  Route(path, {{"mode", "nolength"}}, &body);
}

void LocalHttpsServer::Redirect(const QString& path, const QString& location) {
  Route(path, {{"mode", "redirect"}, {"location", location}}, nullptr);
}

void LocalHttpsServer::Drop(const QString& path) { Route(path, {{"mode", "drop"}}, nullptr); }

void LocalHttpsServer::Hang(const QString& path, int seconds) {
  Route(path, {{"mode", "hang"}, {"seconds", seconds}}, nullptr);
}

void LocalHttpsServer::Drip(const QString& path, const QByteArray& body, int chunk, int intervalMs,
                            bool withLength) {
  Route(path,
        {{"mode", "drip"},
         {"chunk", chunk},
         {"interval", intervalMs / 1000.0},
         {"length", withLength}},
        &body);
}

void LocalHttpsServer::Flood(const QString& path, qint64 size, bool withLength) {
  Route(path, {{"mode", "flood"}, {"size", size}, {"length", withLength}}, nullptr);
}

void LocalHttpsServer::Stall(const QString& path, const QByteArray& body, int bytes, int seconds) {
  Route(path, {{"mode", "stall"}, {"bytes", bytes}, {"seconds", seconds}}, &body);
}

void LocalHttpsServer::Forget(const QString& path) {
  m_routes.remove(path);
  Route({}, {}, nullptr);
}

void LocalHttpsServer::Route(const QString& path, QJsonObject route, const QByteArray* body) {
  if (body) {
    const QString name = QString("body-%1").arg(++m_files);
    QFile file(m_root.filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(*body);
    route["file"] = name;
  }
  if (!path.isEmpty()) m_routes[path] = route;
  // Written whole and renamed, so the server never reads half a table.
  QFile table(m_root.filePath("routes.json.new"));
  if (table.open(QIODevice::WriteOnly)) table.write(QJsonDocument(m_routes).toJson());
  table.close();
  QFile::remove(m_root.filePath("routes.json"));
  QFile::rename(table.fileName(), m_root.filePath("routes.json"));
}

}  // namespace nalogar::test
