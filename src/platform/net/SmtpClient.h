#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "platform/Background.h"
#include "platform/net/MailMessage.h"

namespace nalogar {

struct SmtpServer {
  QString host;
  int port = 25;
  QString heloName;  // the name the client greets with
  QString user;
  QString password;
  // A PEM file of certificate authorities to trust instead of the system's
  // (tests use their own); empty for the system's.
  QString caFile;
  int connectTimeoutMs = 10000;
  // Longest the whole send may take, from the connection to the goodbye.
  int timeoutMs = 60000;
};

// Why a message did not go.
struct MailFailure {
  QString text;            // what happened, in Slovenian, for the user
  QString detail;          // the transfer library's own words, for the log
  bool cancelled = false;  // the user stopped it
};

// Bytes of the message sent so far and its whole size; called on the thread
// that sends.
using MailProgress = std::function<void(qint64 sent, qint64 total)>;

// Sends one message. The connection must be upgraded with STARTTLS (TLS 1.2
// or newer, the server's certificate and host name checked) before anything
// else, the login included, is sent. The password never appears in a
// failure. The call waits for the server, so it runs in the background; it
// ends by the server's deadline, or soon after the cancel flag is set,
// whatever the server does meanwhile.
std::optional<MailFailure> SendMail(const SmtpServer& server, const MailMessage& message,
                                    const CancelFlag& cancel = {},
                                    const MailProgress& progress = {});

}  // namespace nalogar
