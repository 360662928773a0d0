#include "platform/net/SmtpClient.h"

#include <curl/curl.h>

#include <QDateTime>

#include <cstring>
#include <memory>
#include <mutex>

namespace nalogar {

namespace {

struct Upload {
  QByteArray data;
  qsizetype offset = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const qsizetype room = static_cast<qsizetype>(size * count);
  const qsizetype length = std::min(room, upload->data.size() - upload->offset);
  std::memcpy(buffer, upload->data.constData() + upload->offset, static_cast<size_t>(length));
  upload->offset += length;
  return static_cast<size_t>(length);
}

int StopWhenCancelled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const CancelFlag*>(flag)->IsCancelled() ? 1 : 0;
}

struct CurlFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

std::optional<QString> SendMail(const SmtpServer& server, const MailMessage& message,
                                const CancelFlag& cancel) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) return QString("odjemalca za pošto ni bilo mogoče pripraviti");
  CURL* c = curl.get();

  // The path of an smtp:// address is the name sent with EHLO.
  const QByteArray url =
      QString("smtp://%1:%2/%3").arg(server.host).arg(server.port).arg(server.heloName).toUtf8();
  const QByteArray user = server.user.toUtf8();
  const QByteArray password = server.password.toUtf8();
  const QByteArray from = "<" + message.from.toUtf8() + ">";
  const QByteArray to = "<" + message.to.toUtf8() + ">";
  const QByteArray caFile = server.caFile.toLocal8Bit();
  const std::unique_ptr<curl_slist, ListFree> recipients(
      curl_slist_append(nullptr, to.constData()));
  Upload upload{FormatMail(message, QDateTime::currentDateTime()), 0};
  char errorText[CURL_ERROR_SIZE] = {};

  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(server.timeoutMs));
  // STARTTLS or nothing: without it the login would cross the network in clear.
  curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
  curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c, CURLOPT_READFUNCTION, ReadUpload);
  curl_easy_setopt(c, CURLOPT_READDATA, &upload);
  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload.data.size()));
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, StopWhenCancelled);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &cancel);

  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) return std::nullopt;
  if (code == CURLE_ABORTED_BY_CALLBACK) return QString("pošiljanje je preklicano");
  const QString detail = QString::fromUtf8(errorText).trimmed();
  return detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
}

}  // namespace nalogar
