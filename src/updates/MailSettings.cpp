#include "updates/MailSettings.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/net/MailMessage.h"
#include "platform/settings/MakerAddresses.h"
#include "platform/settings/SettingsKeys.h"

namespace nalogar {

namespace {

bool IsHostName(const QString& text) {
  static const QRegularExpression kHost(
      "\\A(?:[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\])\\z");
  return kHost.match(text).hasMatch();
}

bool HasControlCharacter(const QString& text) {
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control) return true;
  }
  return false;
}

QString Misconfigured(const QString& what) {
  return "Pošiljanje sporočil iz programa ni pravilno nastavljeno (" + what + ").";
}

}  // namespace

MailSetup ReadMailSettings() {
  const SettingsStore store;
  namespace k = keys::posta;
  const MakerAddresses maker = ReadMakerAddresses();
  MailSettings settings;
  settings.server.host = store.Read(k::Streznik).trimmed();
  settings.server.user = store.Read(k::Uporabnik).trimmed();
  // A password may begin or end with a space: taken exactly as stored.
  settings.server.password = store.Read(k::Geslo);
  settings.from = store.Read(k::Posiljatelj).trimmed();
  settings.to = store.Read(k::Prejemnik).trimmed();
  if (settings.to.isEmpty()) settings.to = maker.contactEmail;
  bool portOk = false;
  const int port = store.Read(k::Vrata).trimmed().toInt(&portOk);
  settings.server.port = portOk && port > 0 && port < 65536 ? port : QString(k::Vrata.def).toInt();
  settings.server.heloName = QUrl(maker.webSite).host();
  if (settings.server.heloName.isEmpty()) settings.server.heloName = "localhost";
  if (settings.server.host.isEmpty() || settings.server.user.isEmpty() ||
      settings.server.password.isEmpty() || settings.from.isEmpty()) {
    return {std::nullopt, "Pošiljanje sporočil iz programa ni nastavljeno."};
  }
  // Each of these goes into a command to the mail server: a line break
  // would add a command of its own.
  if (!IsHostName(settings.server.host)) return {std::nullopt, Misconfigured("strežnik")};
  if (HasControlCharacter(settings.server.user))
    return {std::nullopt, Misconfigured("uporabniško ime")};
  if (!IsPlainAddress(settings.from)) return {std::nullopt, Misconfigured("naslov pošiljatelja")};
  if (!IsPlainAddress(settings.to)) return {std::nullopt, Misconfigured("naslov prejemnika")};
  return {settings, {}};
}

}  // namespace nalogar
