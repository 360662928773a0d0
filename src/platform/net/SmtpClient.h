#pragma once

#include <QString>

#include <optional>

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
// failure. The password never appears in the text.
std::optional<QString> SendMail(const SmtpServer& server, const MailMessage& message);

}  // namespace nalogar
