#include "platform/net/HttpClient.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace nalogar {

namespace {

bool IsSuccess(int status) { return status >= 200 && status <= 299; }

int StatusOf(const QNetworkReply& reply) {
  return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString StatusLine(const QNetworkReply& reply) {
  const QString reason =
      reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
  return QString("HTTP %1 %2").arg(StatusOf(reply)).arg(reason).trimmed();
}

}  // namespace

HttpClient::HttpClient(HttpOptions options) : m_options(std::move(options)) {
  m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HttpResult HttpClient::Get(const QUrl& url, QIODevice* sink, const HttpProgress& progress) {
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
  QEventLoop loop;
  QString timeoutText;
  QTimer connectTimer;
  QTimer silenceTimer;
  connectTimer.setSingleShot(true);
  silenceTimer.setSingleShot(true);
  const auto giveUp = [&](const QString& text) {
    timeoutText = text;
    reply->abort();
  };
  QObject::connect(&connectTimer, &QTimer::timeout, reply,
                   [&] { giveUp("povezave s strežnikom ni bilo mogoče vzpostaviti v roku"); });
  QObject::connect(&silenceTimer, &QTimer::timeout, reply,
                   [&] { giveUp("strežnik ni odgovoril v roku"); });
  QObject::connect(reply, &QNetworkReply::requestSent, reply, [&] {
    connectTimer.stop();
    silenceTimer.start(m_options.responseTimeoutMs);
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                   [&] { silenceTimer.start(m_options.responseTimeoutMs); });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
    silenceTimer.start(m_options.responseTimeoutMs);
    if (!IsSuccess(StatusOf(*reply))) return;  // an error page is not the file
    const QByteArray chunk = reply->readAll();
    if (sink) {
      if (sink->write(chunk) != chunk.size()) giveUp("datoteke ni bilo mogoče zapisati");
    } else {
      result.body += chunk;
    }
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                   [&](qint64 received, qint64 total) {
                     if (progress && received != 0 && IsSuccess(StatusOf(*reply))) {
                       progress(received, total);
                     }
                   });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  connectTimer.start(m_options.connectTimeoutMs);
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);

  result.status = StatusOf(*reply);
  if (!timeoutText.isEmpty()) {
    result.error = timeoutText;
  } else if (reply->error() != QNetworkReply::NoError && result.status == 0) {
    result.error = reply->errorString();
  } else if (!IsSuccess(result.status)) {
    result.error = StatusLine(*reply);
  } else if (reply->error() != QNetworkReply::NoError) {
    result.error = reply->errorString();  // broken off after a good start
  } else {
    const QByteArray rest = reply->readAll();
    if (sink && sink->write(rest) != rest.size()) {
      result.error = "datoteke ni bilo mogoče zapisati";
    } else {
      if (!sink) result.body += rest;
      result.ok = true;
    }
  }
  reply->deleteLater();
  return result;
}

}  // namespace nalogar
