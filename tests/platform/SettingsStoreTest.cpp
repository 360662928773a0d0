/*
 * Checks SettingsStore over QSettings. Missing keys read as their defaults, and backslash key
 * paths become QSettings groups. Booleans and integers stored as loose text are parsed, and a
 * wrong value falls back to the default. SetRoot redirects reads and writes to another
 * organization and application until ResetRoot. Hold keeps writes, deletes and their roots in the
 * store until Release writes them out.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "platform/settings/SettingsKeys.h"
#include "support/StoredPrintKeys.h"

using nalogar::SettingsStore;
namespace keys = nalogar::keys;

TEST(SettingsStore, MissingKeysReadAsTheirDefaults) {
  const SettingsStore store;
  EXPECT_EQ(store.Read(keys::qr1::ZamikLevo), 0);
  EXPECT_EQ(store.Read(keys::qr1::RobZgoraj), 40);
  EXPECT_TRUE(store.Read(keys::qr3::Predogled));
  EXPECT_FALSE(store.Read(keys::qr1::RobSivo));
}

TEST(SettingsStore, BackslashPathsAreSubKeysAndValuesRoundTrip) {
  SettingsStore store;
  store.Write(keys::qr1::ZamikGor, -15);
  store.Write(keys::qr1::Predogled, false);
  EXPECT_EQ(store.Read(keys::qr1::ZamikGor), -15);
  EXPECT_FALSE(store.Read(keys::qr1::Predogled));
  // Read back through QSettings directly: ZamikGor is found inside group Qr1, so the backslash
  // path became a group.
  QSettings raw("Velnik", "Nalogar");
  raw.beginGroup("Qr1");
  EXPECT_EQ(raw.value("ZamikGor").toInt(), -15);
}

TEST(SettingsStore, BooleansHeldAsTextAndWrongTypes) {
  struct Case {
    const char* stored;
    bool def;
    bool expected;
  };
  // Text is read without regard to case: TRUE, yes and Y give true, and FALSE, NO and n give
  // false. Anything else gives the default, so "banana" follows def.
  const Case cases[] = {{"TRUE", false, true},  {"yes", false, true},    {"Y", false, true},
                        {"FALSE", true, false}, {"NO", true, false},     {"n", true, false},
                        {"banana", true, true}, {"banana", false, false}};
  SettingsStore store;
  for (const Case& c : cases) {
    QSettings("Velnik", "Nalogar").setValue("Test/Flag", c.stored);
    EXPECT_EQ(store.ReadBoolean("Test\\Flag", c.def), c.expected) << c.stored;
  }
  QSettings("Velnik", "Nalogar").setValue("Test/Number", "x12");
  // "x12" is not a whole number, so the default 7 is returned.
  EXPECT_EQ(store.ReadInteger("Test\\Number", 7), 7);
}

TEST(SettingsStore, RootSwitchReadsAnotherStore) {
  SettingsStore store;
  store.SetRoot("Orbedat", "Nalogar");
  store.WriteInteger("ZamikLevo", 5);
  store.ResetRoot();
  // Once the root is reset, the default store does not see the value written under the other root.
  EXPECT_FALSE(store.HasValue("ZamikLevo"));
  EXPECT_EQ(QSettings("Orbedat", "Nalogar").value("ZamikLevo").toInt(), 5);
}

TEST(SettingsStore, HeldStoreWritesOnceReleasedAndFollowsTheRoot) {
  SettingsStore held;
  held.Hold();
  held.WriteInteger("Held\\A", 1);
  EXPECT_EQ(held.ReadInteger("Held\\A", 0), 1);
  held.SetRoot("Orbedat", "Nalogar");
  held.WriteInteger("Held\\B", 2);
  held.ResetRoot();
  held.DeleteValue("Held\\A");
  held.WriteInteger("Held\\C", 3);
  // A was written and then deleted while held, so it never lands. B was written while the other
  // root was set and lands there. C lands in the default store.
  held.Release();
  const SettingsStore other;
  EXPECT_FALSE(other.HasValue("Held\\A"));
  EXPECT_FALSE(other.HasValue("Held\\B"));
  EXPECT_EQ(other.ReadInteger("Held\\C", 0), 3);
  EXPECT_EQ(QSettings("Orbedat", "Nalogar").value("Held/B").toInt(), 2);
}
