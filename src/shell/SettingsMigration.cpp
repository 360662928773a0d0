#include "shell/SettingsMigration.h"

#include "platform/settings/SettingsKeys.h"

namespace nalogar {

void MigrateOldSettings() {
  SettingsStore store;
  if (store.Read(keys::RegVer) == 1) return;
  store.Hold();
  store.SetRoot("Orbedat", "Nalogar");
  const int left = store.ReadInteger("ZamikLevo", 0);
  const int top = store.ReadInteger("ZamikGor", 0);
  const bool preview = store.ReadBoolean("Predogled", true);
  const bool ocrLine = store.ReadBoolean("TiskajOCR", true);
  for (const char* old : {"datum1", "datum2", "dvig1", "dvig2", "koda1", "koda2", "nujno1",
                          "nujno2", "polog1", "polog2", "TiskajDol", "TiskajGor"})
    store.DeleteValue(old);
  store.ResetRoot();
  store.Write(keys::ocr2.ZamikLevo, left);
  store.Write(keys::ocr2.ZamikGor, top);
  store.Write(keys::ocr2.Predogled, preview);
  store.Write(keys::ocr2.TiskajOCR, ocrLine);
  store.Write(keys::RegVer, 1);
}

}  // namespace nalogar
