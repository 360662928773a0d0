#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace nalogar {

// A typed key: its path below the root (levels separated by a backslash, as
// the keys are written everywhere in this program) and its default.
struct IntKey {
  const char* path;
  int def;
};
struct BoolKey {
  const char* path;
  bool def;
};
// A text; surrounding blanks are the reader's business.
struct StringKey {
  const char* path;
  const char* def;
};
// A point in time; an unreadable value reads as no time at all.
struct DateTimeKey {
  const char* path;
};

// The per-user settings store, rooted at Velnik/Nalogar. Every call opens the
// platform store afresh, so writes take effect at once and any number of
// SettingsStore objects see the same values.
class SettingsStore {
 public:
  static constexpr const char* kOrganization = "Velnik";
  static constexpr const char* kApplication = "Nalogar";

  SettingsStore() = default;

  int ReadInteger(const QString& key, int def) const;
  void WriteInteger(const QString& key, int value);
  bool ReadBoolean(const QString& key, bool def) const;
  void WriteBoolean(const QString& key, bool value);
  QString ReadString(const QString& key, const QString& def) const;
  void WriteString(const QString& key, const QString& value);
  QDateTime ReadDateTime(const QString& key, const QDateTime& def) const;
  void WriteDateTime(const QString& key, const QDateTime& value);
  void DeleteValue(const QString& key);
  bool HasValue(const QString& key) const;

  int Read(const IntKey& key) const { return ReadInteger(key.path, key.def); }
  bool Read(const BoolKey& key) const { return ReadBoolean(key.path, key.def); }
  QString Read(const StringKey& key) const {
    return ReadString(key.path, QString::fromUtf8(key.def));
  }
  QDateTime Read(const DateTimeKey& key) const { return ReadDateTime(key.path, QDateTime()); }
  void Write(const IntKey& key, int value) { WriteInteger(key.path, value); }
  void Write(const BoolKey& key, bool value) { WriteBoolean(key.path, value); }
  void Write(const StringKey& key, const QString& value) { WriteString(key.path, value); }
  void Write(const DateTimeKey& key, const QDateTime& value) { WriteDateTime(key.path, value); }

  // Switches the root for the following calls (only the one-time copy of an
  // earlier version's settings reads another root).
  void SetRoot(const QString& organization, const QString& application);
  void ResetRoot() { SetRoot(kOrganization, kApplication); }

  // Keeps one open store for the following calls and writes it once on
  // Release (or when the object goes), instead of once per call: for runs of
  // many writes. Other SettingsStore objects see the values after Release.
  void Hold();
  void Release();

  // Converts "Qr1\ZamikLevo" to the store's own separator.
  static QString StorePath(const QString& key);

 private:
  template <class Work>
  auto Use(Work&& work) const;
  QVariant Value(const QString& key) const;

  QString m_organization = kOrganization;
  QString m_application = kApplication;
  std::shared_ptr<QSettings> m_held;
};

}  // namespace nalogar
