#include "shell/SettingsMigration.h"

#include "platform/settings/SettingsKeys.h"

namespace nalogar {

void MigrateOldSettings() {
  SettingsStore store;
  if (store.Read(keys::RegVer) == 1) return;
  store.Hold();
  store.SetRoot(keys::old::kOrganization, keys::old::kApplication);
  const int left = store.Read(keys::old::ZamikLevo);
  const int top = store.Read(keys::old::ZamikGor);
  const bool preview = store.Read(keys::old::Predogled);
  const bool ocrLine = store.Read(keys::old::TiskajOCR);
  for (const char* old : keys::old::kDeleted) store.DeleteValue(old);
  store.ResetRoot();
  store.Write(keys::old::ToZamikLevo, left);
  store.Write(keys::old::ToZamikGor, top);
  store.Write(keys::old::ToPredogled, preview);
  store.Write(keys::old::ToTiskajOCR, ocrLine);
  store.Write(keys::RegVer, 1);
}

}  // namespace nalogar
