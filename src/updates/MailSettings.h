#pragma once

#include <QString>

#include <optional>

#include "platform/net/SmtpClient.h"

namespace nalogar {

struct MailSettings {
  SmtpServer server;
  QString from;
  QString to;
};

// The mail settings (keys::posta), or why there are none: sending is not set
// up (host, sender, user name or password missing), or a value could not go
// into the mail envelope as it is (a line break in an address, a host that
// is not a host name). The recipient defaults to the maker's contact address,
// and the client greets with the host of the maker's web site.
struct MailSetup {
  std::optional<MailSettings> settings;
  QString problem;  // in Slovenian, when there are no settings
};

MailSetup ReadMailSettings();

}  // namespace nalogar
