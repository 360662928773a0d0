#include "platform/settings/MakerAddresses.h"

#include "platform/settings/SettingsKeys.h"

namespace nalogar {

namespace {

QString Read(const SettingsStore& store, const StringKey& key) {
  const QString value = store.Read(key).trimmed();
  return value.isEmpty() ? QString::fromUtf8(key.def) : value;
}

}  // namespace

MakerAddresses ReadMakerAddresses() {
  const SettingsStore store;
  namespace k = keys::izdelovalec;
  return {Read(store, k::Splet), Read(store, k::Izdelek), Read(store, k::Posodobitve),
          Read(store, k::Kontakt)};
}

}  // namespace nalogar
