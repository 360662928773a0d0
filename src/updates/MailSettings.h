#pragma once

#include <QString>

#include <optional>

#include "platform/net/SmtpClient.h"

namespace nalogar {

// The mail login is not built into the program: the maker provisions it in
// the settings store. The password is read only to be handed to the mail
// client; it is never logged, shown or written elsewhere.
namespace keys::posta {
inline constexpr const char* Streznik = "Posta\\Streznik";        // host
inline constexpr const char* Vrata = "Posta\\Vrata";              // port, 25 when empty
inline constexpr const char* Posiljatelj = "Posta\\Posiljatelj";  // sender mailbox
inline constexpr const char* Prejemnik = "Posta\\Prejemnik";      // the maker's mailbox
inline constexpr const char* Uporabnik = "Posta\\Uporabnik";      // login name
inline constexpr const char* Geslo = "Posta\\Geslo";              // login password
inline constexpr int kDefaultPort = 25;
}  // namespace keys::posta

struct MailSettings {
  SmtpServer server;
  QString from;
  QString to;
};

// The mail settings, or nothing when sending is not set up (host, sender,
// user name or password missing). The recipient defaults to the maker's
// contact address, and the client greets with the host of the maker's web site.
std::optional<MailSettings> ReadMailSettings();

}  // namespace nalogar
