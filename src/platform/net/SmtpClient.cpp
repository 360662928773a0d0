#include "platform/net/SmtpClient.h"

#include <curl/curl.h>

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace nalogar {

namespace {

using Clock = std::chrono::steady_clock;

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

// The sockets of one transfer, so that another thread can end them at once.
// libcurl waits for some answers (the one to the message, the one to the
// goodbye when the connection closes) without looking at its deadline or at
// the progress callback; a socket shut down under it ends that wait.
class OpenSockets {
 public:
  curl_socket_t Open(const curl_sockaddr& address) {
    const std::lock_guard lock(m_mutex);
    if (m_shut) return CURL_SOCKET_BAD;
    const curl_socket_t s = socket(address.family, address.socktype, address.protocol);
    if (s != CURL_SOCKET_BAD) m_open.push_back(s);
    return s;
  }

  int Close(curl_socket_t s) {
    const std::lock_guard lock(m_mutex);
    m_open.erase(std::remove(m_open.begin(), m_open.end(), s), m_open.end());
#ifdef _WIN32
    return closesocket(s);
#else
    return close(s);
#endif
  }

  void ShutAll() {
    const std::lock_guard lock(m_mutex);
    m_shut = true;
#ifdef _WIN32
    for (const curl_socket_t s : m_open) shutdown(s, SD_BOTH);
#else
    for (const curl_socket_t s : m_open) shutdown(s, SHUT_RDWR);
#endif
  }

 private:
  std::mutex m_mutex;
  std::vector<curl_socket_t> m_open;
  bool m_shut = false;
};

curl_socket_t OpenSocket(void* sockets, curlsocktype, curl_sockaddr* address) {
  return static_cast<OpenSockets*>(sockets)->Open(*address);
}

int CloseSocket(void* sockets, curl_socket_t s) {
  return static_cast<OpenSockets*>(sockets)->Close(s);
}

enum class StopReason { None, Cancelled, Deadline };

// Watches the cancel flag and the deadline while the transfer runs, and
// shuts its sockets down when either comes.
class Watchdog {
 public:
  Watchdog(OpenSockets& sockets, CancelFlag cancel, Clock::time_point deadline)
      : m_sockets(sockets),
        m_cancel(std::move(cancel)),
        m_deadline(deadline),
        m_thread([this] { Run(); }) {}
  ~Watchdog() { Stop(); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  void Stop() {
    {
      const std::lock_guard lock(m_mutex);
      m_done = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  // Checked by the progress callback too, which libcurl calls often while
  // it is not waiting inside one of those answers.
  StopReason Due() const {
    if (m_cancel.IsCancelled()) return StopReason::Cancelled;
    if (Clock::now() >= m_deadline) return StopReason::Deadline;
    return StopReason::None;
  }

  StopReason Reason() const { return m_reason.load(); }
  void Note(StopReason reason) {
    StopReason none = StopReason::None;
    m_reason.compare_exchange_strong(none, reason);
  }

 private:
  void Run() {
    std::unique_lock lock(m_mutex);
    bool shut = false;
    while (!m_done) {
      m_wake.wait_for(lock, std::chrono::milliseconds(50));
      if (m_done || shut) continue;
      if (const StopReason due = Due(); due != StopReason::None) {
        Note(due);
        m_sockets.ShutAll();
        shut = true;
      }
    }
  }

  OpenSockets& m_sockets;
  const CancelFlag m_cancel;
  const Clock::time_point m_deadline;
  std::atomic<StopReason> m_reason{StopReason::None};
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_done = false;
  std::thread m_thread;
};

struct ProgressContext {
  Watchdog* watchdog;
  const MailProgress* progress;
};

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
  const auto* context = static_cast<const ProgressContext*>(user);
  if (*context->progress && total > 0) (*context->progress)(sent, total);
  const StopReason due = context->watchdog->Due();
  if (due == StopReason::None) return 0;
  context->watchdog->Note(due);
  return 1;
}

struct CurlFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListFree {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool StartsWithAny(const QString& text, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const char* prefix) { return text.startsWith(QLatin1String(prefix)); });
}

// What the user is told: the kind of failure in Slovenian words. libcurl's
// own text goes into the detail for the log.
QString FailureText(CURLcode code, const QString& detail, long osError, const QString& host) {
  switch (code) {
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral(
          u"strežnik ne ponuja šifrirane povezave, zato sporočilo ni bilo poslano "
          u"(prijava bi potovala nezaščitena)");
    case CURLE_PEER_FAILED_VERIFICATION:
      return QStringLiteral(
                 u"potrdilu strežnika %1 ni mogoče zaupati, zato sporočilo ni bilo poslano")
          .arg(host);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
      return QStringLiteral(u"varne povezave s strežnikom %1 ni bilo mogoče vzpostaviti").arg(host);
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral(
                 u"strežnika %1 ni mogoče najti (ni povezave z internetom ali pa naslov ni "
                 u"pravi)")
          .arg(host);
    case CURLE_COULDNT_CONNECT:
      if (osError == ECONNREFUSED)
        return QStringLiteral(u"strežnik %1 je zavrnil povezavo").arg(host);
      return QStringLiteral(u"s strežnikom %1 se ni bilo mogoče povezati").arg(host);
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral(u"strežnik ni odgovoril v roku");
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
      return QStringLiteral(u"prijava na strežnik ni uspela");
    case CURLE_WEIRD_SERVER_REPLY:
      return QStringLiteral(u"strežnik sporočila ni sprejel");
    case CURLE_SEND_ERROR:
      // Refusals of the sender, the recipient or the message come this way.
      if (StartsWithAny(detail, {"MAIL failed", "RCPT failed", "DATA failed"}))
        return QStringLiteral(u"strežnik sporočila ni sprejel");
      return QStringLiteral(u"povezava s strežnikom se je prekinila");
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return QStringLiteral(u"povezava s strežnikom se je prekinila");
    default:
      return QStringLiteral(u"pošiljanje ni uspelo (napaka %1)").arg(int(code));
  }
}

}  // namespace

std::optional<MailFailure> SendMail(const SmtpServer& server, const MailMessage& message,
                                    const CancelFlag& cancel, const MailProgress& progress) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  // Declared first, so both outlive the handle and its goodbye to the server.
  OpenSockets sockets;
  Watchdog watchdog(sockets, cancel, Clock::now() + std::chrono::milliseconds(server.timeoutMs));
  CURLcode code = CURLE_OK;
  long osError = 0;
  char errorText[CURL_ERROR_SIZE] = {};
  {
    const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) {
      return MailFailure{QStringLiteral(u"odjemalca za pošto ni bilo mogoče pripraviti"),
                         QStringLiteral("curl_easy_init"), false};
    }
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
    ProgressContext progressContext{&watchdog, &progress};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(server.connectTimeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(server.timeoutMs));
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, OpenSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &sockets);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
    curl_easy_setopt(c, CURLOPT_CLOSESOCKETDATA, &sockets);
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
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progressContext);

    code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &osError);
    // The handle says goodbye to the server as it goes, still watched.
  }
  watchdog.Stop();

  QString detail = QString::fromUtf8(errorText).trimmed();
  if (detail.isEmpty() && code != CURLE_OK) detail = QString::fromUtf8(curl_easy_strerror(code));
  if (!server.password.isEmpty()) detail.replace(server.password, QStringLiteral("***"));
  // Accepted is accepted, even when the goodbye after it was cut short.
  if (code == CURLE_OK) return std::nullopt;
  switch (watchdog.Reason()) {
    case StopReason::Cancelled:
      return MailFailure{QStringLiteral(u"pošiljanje je preklicano"), detail, true};
    case StopReason::Deadline:
      // Also when the message went but the server's answer to it did not come.
      return MailFailure{QStringLiteral(u"strežnik ni odgovoril v roku"), detail, false};
    case StopReason::None:
      break;
  }
  return MailFailure{FailureText(code, detail, osError, server.host), detail, false};
}

}  // namespace nalogar
