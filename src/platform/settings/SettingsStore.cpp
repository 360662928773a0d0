#include "platform/settings/SettingsStore.h"

#include <QSettings>

#include <optional>

namespace nalogar {

namespace {

// A value that cannot be read as the wanted type reads as the default.
std::optional<bool> ParseBoolean(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  const QString text = value.toString().trimmed().toUpper();
  if (text == "TRUE" || text == "YES" || text == "Y" || text == "1") return true;
  if (text == "FALSE" || text == "NO" || text == "N" || text == "0") return false;
  return std::nullopt;
}

}  // namespace

template <class Work>
auto SettingsStore::Use(Work&& work) const {
  if (m_held) return work(*m_held);
  QSettings store(m_organization, m_application);
  return work(store);
}

QVariant SettingsStore::Value(const QString& key) const {
  return Use([&](QSettings& store) { return store.value(StorePath(key)); });
}

QString SettingsStore::StorePath(const QString& key) {
  QString path = key;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return path;
}

int SettingsStore::ReadInteger(const QString& key, int def) const {
  const QVariant value = Value(key);
  if (!value.isValid()) return def;
  bool ok = false;
  const int result = value.toString().trimmed().toInt(&ok);
  return ok ? result : def;
}

void SettingsStore::WriteInteger(const QString& key, int value) {
  Use([&](QSettings& store) { store.setValue(StorePath(key), value); });
}

bool SettingsStore::ReadBoolean(const QString& key, bool def) const {
  const QVariant value = Value(key);
  if (!value.isValid()) return def;
  return ParseBoolean(value).value_or(def);
}

void SettingsStore::WriteBoolean(const QString& key, bool value) {
  Use([&](QSettings& store) { store.setValue(StorePath(key), value); });
}

QString SettingsStore::ReadString(const QString& key, const QString& def) const {
  const QVariant value = Value(key);
  return value.isValid() && value.canConvert<QString>() ? value.toString() : def;
}

void SettingsStore::WriteString(const QString& key, const QString& value) {
  Use([&](QSettings& store) { store.setValue(StorePath(key), value); });
}

QDateTime SettingsStore::ReadDateTime(const QString& key, const QDateTime& def) const {
  const QVariant value = Value(key);
  if (!value.isValid()) return def;
  const QDateTime result = QDateTime::fromString(value.toString(), Qt::ISODate);
  return result.isValid() ? result : def;
}

void SettingsStore::WriteDateTime(const QString& key, const QDateTime& value) {
  Use([&](QSettings& store) { store.setValue(StorePath(key), value.toString(Qt::ISODate)); });
}

void SettingsStore::DeleteValue(const QString& key) {
  Use([&](QSettings& store) { store.remove(StorePath(key)); });
}

bool SettingsStore::HasValue(const QString& key) const {
  return Use([&](QSettings& store) { return store.contains(StorePath(key)); });
}

void SettingsStore::SetRoot(const QString& organization, const QString& application) {
  m_organization = organization;
  m_application = application;
  if (m_held) Hold();
}

void SettingsStore::Hold() { m_held = std::make_shared<QSettings>(m_organization, m_application); }

void SettingsStore::Release() { m_held.reset(); }

}  // namespace nalogar
