#include "updates/MailSettings.h"

#include <QSettings>
#include <QUrl>

#include "platform/settings/MakerAddresses.h"
#include "platform/settings/SettingsStore.h"

namespace nalogar {

namespace {

QString Text(const QSettings& store, const char* key) {
  return store.value(SettingsStore::StorePath(key)).toString().trimmed();
}

}  // namespace

std::optional<MailSettings> ReadMailSettings() {
  const QSettings store(SettingsStore::kOrganization, SettingsStore::kApplication);
  const MakerAddresses maker = ReadMakerAddresses();
  MailSettings settings;
  settings.server.host = Text(store, keys::posta::Streznik);
  settings.server.user = Text(store, keys::posta::Uporabnik);
  // A password may begin or end with a space: taken exactly as stored.
  settings.server.password = store.value(SettingsStore::StorePath(keys::posta::Geslo)).toString();
  settings.from = Text(store, keys::posta::Posiljatelj);
  settings.to = Text(store, keys::posta::Prejemnik);
  if (settings.to.isEmpty()) settings.to = maker.contactEmail;
  bool portOk = false;
  const int port = Text(store, keys::posta::Vrata).toInt(&portOk);
  settings.server.port = portOk && port > 0 && port < 65536 ? port : keys::posta::kDefaultPort;
  settings.server.heloName = QUrl(maker.webSite).host();
  if (settings.server.heloName.isEmpty()) settings.server.heloName = "localhost";
  if (settings.server.host.isEmpty() || settings.server.user.isEmpty() ||
      settings.server.password.isEmpty() || settings.from.isEmpty()) {
    return std::nullopt;
  }
  return settings;
}

}  // namespace nalogar
