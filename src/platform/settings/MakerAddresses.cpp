#include "platform/settings/MakerAddresses.h"

#include <QSettings>

#include "platform/settings/SettingsStore.h"

namespace nalogar {

namespace {

QString Read(const QSettings& store, const char* key, const char* def) {
  const QString value = store.value(SettingsStore::StorePath(key)).toString().trimmed();
  return value.isEmpty() ? QString::fromLatin1(def) : value;
}

}  // namespace

MakerAddresses ReadMakerAddresses() {
  const QSettings store(SettingsStore::kOrganization, SettingsStore::kApplication);
  return {
      Read(store, "Izdelovalec\\Splet", "https://www.velnik.si/"),
      Read(store, "Izdelovalec\\Izdelek", "https://www.velnik.si/nalogar/"),
      Read(store, "Izdelovalec\\Posodobitve", "https://posodobitve.velnik.si"),
      Read(store, "Izdelovalec\\Kontakt", "info@velnik.si"),
  };
}

}  // namespace nalogar
