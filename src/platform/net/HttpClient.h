#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

#include "platform/Background.h"

class QIODevice;

namespace nalogar {

struct HttpOptions {
  int connectTimeoutMs = 10000;
  // Longest silence from the server once the request is sent.
  int responseTimeoutMs = 60000;
  // Longest the whole transfer may take, redirects included: a server that
  // keeps sending a byte now and then cannot hold it any longer.
  int deadlineMs = 60000;
  // Longest reply taken; a longer one fails as soon as it passes the limit.
  qint64 maxBytes = 1024 * 1024;
  // Extra certificate authorities to trust beside the system's (tests use
  // their own); the server's certificate and host name are always checked.
  QList<QSslCertificate> extraCaCertificates;
};

struct HttpResult {
  bool ok = false;  // the transfer finished and the status was 2xx
  int status = 0;   // the HTTP status, 0 when no reply arrived
  QString error;    // what went wrong, in Slovenian
  QByteArray body;  // the reply, when no sink was given
};

// Received bytes and the reply's length (-1 when the reply carries none).
using HttpProgress = std::function<void(qint64 received, qint64 total)>;

// One GET at a time over HTTPS. The call waits for the transfer in an event
// loop of its own: run it on a background thread (RunInBackground), never on
// the window thread. Redirects are followed (never from https to plain http)
// and cookies are kept for the client's lifetime.
class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});

  // With a sink, the body of a successful reply is written there as it
  // arrives, and nothing of a failed reply's body is. The progress is called
  // on the thread that runs the transfer. A set cancel flag ends the
  // transfer within a twentieth of a second.
  HttpResult Get(const QUrl& url, QIODevice* sink = nullptr, const HttpProgress& progress = {},
                 const CancelFlag& cancel = {});

 private:
  HttpOptions m_options;
  QNetworkAccessManager m_manager;
};

}  // namespace nalogar
