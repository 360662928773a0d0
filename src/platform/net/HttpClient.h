#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

namespace nalogar {

struct HttpOptions {
  int connectTimeoutMs = 10000;
  // Longest silence from the server once the request is sent.
  int responseTimeoutMs = 60000;
  // Extra certificate authorities to trust beside the system's (tests use
  // their own); the server's certificate and host name are always checked.
  QList<QSslCertificate> extraCaCertificates;
};

struct HttpResult {
  bool ok = false;  // the transfer finished and the status was 2xx
  int status = 0;   // the HTTP status, 0 when no reply arrived
  QString error;    // the client's text, or the status line of a failure
  QByteArray body;  // the reply, when no sink was given
};

// Received bytes and the reply's length (-1 when the reply carries none).
using HttpProgress = std::function<void(qint64 received, qint64 total)>;

// One GET at a time over HTTPS. The call waits in a local event loop, so the
// windows keep painting while it runs. Redirects are followed (never from
// https to plain http) and cookies are kept for the client's lifetime.
class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});

  // With a sink, the body of a successful reply is written there as it
  // arrives, and nothing of a failed reply's body is.
  HttpResult Get(const QUrl& url, QIODevice* sink = nullptr, const HttpProgress& progress = {});

 private:
  HttpOptions m_options;
  QNetworkAccessManager m_manager;
};

}  // namespace nalogar
