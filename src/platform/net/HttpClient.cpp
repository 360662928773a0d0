#include "platform/net/HttpClient.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace nalogar {

namespace {

// How much of the reply Qt keeps before it waits for the reader.
constexpr qint64 kReadBuffer = 256 * 1024;
constexpr int kCancelPollMs = 50;

bool IsSuccess(int status) { return status >= 200 && status <= 299; }

int StatusOf(const QNetworkReply& reply) {
  return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString SizeText(qint64 bytes) {
  if (bytes >= 1024 * 1024) return QString("%1 MB").arg(bytes / (1024 * 1024));
  if (bytes >= 1024) return QString("%1 KB").arg(bytes / 1024);
  return QString("%1 B").arg(bytes);
}

// What the user is told, in the words of the failure rather than Qt's.
QString TransportError(QNetworkReply::NetworkError error, const QUrl& url) {
  const QString host = url.host();
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
      return QString("strežnik %1 je zavrnil povezavo").arg(host);
    case QNetworkReply::HostNotFoundError:
      return QString(
                 "strežnika %1 ni mogoče najti (ni povezave z internetom ali pa naslov ni "
                 "pravi)")
          .arg(host);
    case QNetworkReply::TimeoutError:
      return "strežnik ni odgovoril v roku";
    case QNetworkReply::RemoteHostClosedError:
      return "strežnik je prekinil povezavo";
    case QNetworkReply::SslHandshakeFailedError:
      return QString(
                 "varne povezave s strežnikom %1 ni bilo mogoče vzpostaviti (njegovo potrdilo "
                 "ni veljavno)")
          .arg(host);
    case QNetworkReply::InsecureRedirectError:
      return "strežnik je preusmeril na naslov, ki ni varen (zahtevan je https)";
    case QNetworkReply::TooManyRedirectsError:
      return "strežnik je preusmeril prevečkrat";
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
      return "ni povezave z internetom";
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
      return "povezava prek posredniškega strežnika (proxy) ni uspela";
    default:
      return QString("povezava s strežnikom ni uspela (napaka %1)").arg(int(error));
  }
}

QString StatusError(int status) {
  if (status == 404) return "na strežniku ni zahtevane datoteke (HTTP 404)";
  if (status >= 300 && status <= 399)
    return QString("strežnik je preusmeril na naslov, ki mu ni mogoče slediti (HTTP %1)")
        .arg(status);
  if (status >= 500) return QString("na strežniku je prišlo do napake (HTTP %1)").arg(status);
  return QString("strežnik je zavrnil zahtevo (HTTP %1)").arg(status);
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : m_options(std::move(options)) {
  m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HttpResult HttpClient::Get(const QUrl& url, QIODevice* sink, const HttpProgress& progress,
                           const CancelFlag& cancel) {
  HttpResult result;
  // A program is downloaded and started: only an authenticated server will do.
  if (url.scheme().compare("https", Qt::CaseInsensitive) != 0) {
    result.error = QString("naslov %1 ni varen (zahtevan je https)").arg(url.toString());
    return result;
  }

  QNetworkRequest request(url);
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!m_options.extraCaCertificates.isEmpty())
    tls.addCaCertificates(m_options.extraCaCertificates);
  request.setSslConfiguration(tls);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

  QNetworkReply* reply = m_manager.get(request);
  reply->setReadBufferSize(kReadBuffer);
  QEventLoop loop;
  QString stopText;
  qint64 received = 0;
  qint64 discarded = 0;  // of an error page
  QTimer connectTimer;
  QTimer silenceTimer;
  QTimer deadlineTimer;
  QTimer cancelPoll;
  connectTimer.setSingleShot(true);
  silenceTimer.setSingleShot(true);
  deadlineTimer.setSingleShot(true);
  const auto giveUp = [&](const QString& text) {
    if (!stopText.isEmpty()) return;
    stopText = text;
    reply->abort();
  };
  QObject::connect(&connectTimer, &QTimer::timeout, reply,
                   [&] { giveUp("povezave s strežnikom ni bilo mogoče vzpostaviti v roku"); });
  QObject::connect(&silenceTimer, &QTimer::timeout, reply,
                   [&] { giveUp("strežnik ni odgovoril v roku"); });
  QObject::connect(&deadlineTimer, &QTimer::timeout, reply,
                   [&] { giveUp("prenos se ni končal v predvidenem času"); });
  QObject::connect(&cancelPoll, &QTimer::timeout, reply, [&] {
    if (cancel.IsCancelled()) giveUp("prenos je preklican");
  });
  const QString tooBig =
      QString("odgovor strežnika je večji od dovoljenega (%1)").arg(SizeText(m_options.maxBytes));
  QObject::connect(reply, &QNetworkReply::requestSent, reply, [&] {
    connectTimer.stop();
    silenceTimer.start(m_options.responseTimeoutMs);
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
    silenceTimer.start(m_options.responseTimeoutMs);
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (IsSuccess(StatusOf(*reply)) && length.isValid() && length.toLongLong() > m_options.maxBytes)
      giveUp(tooBig);
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    silenceTimer.start(m_options.responseTimeoutMs);
    const QByteArray chunk = reply->readAll();
    // An error page is not the file, yet it is read: one left in Qt's
    // buffer stalls the transfer until a timer gives up. Past the limit the
    // status alone says enough.
    if (const int status = StatusOf(*reply); !IsSuccess(status)) {
      discarded += chunk.size();
      if (discarded > m_options.maxBytes) giveUp(StatusError(status));
      return;
    }
    received += chunk.size();
    if (received > m_options.maxBytes) {
      giveUp(tooBig);
      return;
    }
    if (sink) {
      if (sink->write(chunk) != chunk.size()) giveUp("datoteke ni bilo mogoče zapisati");
    } else {
      result.body += chunk;
    }
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 bytes, qint64 total) {
    if (progress && bytes != 0 && IsSuccess(StatusOf(*reply))) progress(bytes, total);
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  connectTimer.start(m_options.connectTimeoutMs);
  deadlineTimer.start(m_options.deadlineMs);
  cancelPoll.start(kCancelPollMs);
  if (!reply->isFinished()) loop.exec();

  result.status = StatusOf(*reply);
  if (!stopText.isEmpty()) {
    result.error = stopText;
  } else if (reply->error() == QNetworkReply::InsecureRedirectError ||
             reply->error() == QNetworkReply::TooManyRedirectsError) {
    // The last reply was a redirect, whose status would tell only that.
    result.error = TransportError(reply->error(), url);
  } else if (reply->error() != QNetworkReply::NoError && result.status == 0) {
    result.error = TransportError(reply->error(), url);
  } else if (!IsSuccess(result.status)) {
    result.error = StatusError(result.status);
  } else if (reply->error() != QNetworkReply::NoError) {
    result.error = TransportError(reply->error(), url);  // broken off after a good start
  } else {
    const QByteArray rest = reply->readAll();
    received += rest.size();
    if (received > m_options.maxBytes) {
      result.error = tooBig;
    } else if (sink && sink->write(rest) != rest.size()) {
      result.error = "datoteke ni bilo mogoče zapisati";
    } else {
      if (!sink) result.body += rest;
      result.ok = true;
    }
  }
  if (!result.ok) result.body.clear();
  delete reply;
  return result;
}

}  // namespace nalogar
