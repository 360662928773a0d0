#pragma once

#include <QString>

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
  int timeoutMs = 60000;
};

// Sends one message. The connection must be upgraded with STARTTLS (TLS 1.2
// or newer, the server's certificate and host name checked) before anything
// else, the login included, is sent. Returns the client's error text on
// failure. The password never appears in the text. The call waits for the
// server: run it in the background. A set cancel flag ends it early.
std::optional<QString> SendMail(const SmtpServer& server, const MailMessage& message,
                                const CancelFlag& cancel = {});

}  // namespace nalogar
