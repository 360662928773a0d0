#include "platform/window/WindowState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QScreen>
#include <QWidget>

#include "platform/settings/SettingsStore.h"

namespace nalogar {

namespace {

// Reads a stored value as the property's type; the current value is the
// default, so a value of the wrong type changes nothing.
QVariant ReadAs(const SettingsStore& store, const QString& key, const QVariant& current) {
  switch (current.typeId()) {
    case QMetaType::Bool:
      return store.ReadBoolean(key, current.toBool());
    case QMetaType::Int:
      return store.ReadInteger(key, current.toInt());
    case QMetaType::QString:
      return store.ReadString(key, current.toString());
    default:
      return current;
  }
}

void WriteAs(SettingsStore& store, const QString& key, const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      store.WriteBoolean(key, value.toBool());
      break;
    case QMetaType::Int:
      store.WriteInteger(key, value.toInt());
      break;
    case QMetaType::QString:
      store.WriteString(key, value.toString());
      break;
    default:
      break;
  }
}

bool KeepsSize(Placement placement) { return placement != Placement::PositionAndState; }
bool KeepsState(Placement placement) { return placement != Placement::PositionAndSize; }

}  // namespace

WindowState::WindowState(QWidget* window, const QString& section, Placement placement,
                         std::vector<RememberedProperty> properties)
    : QObject(window),
      m_window(window),
      m_section(section),
      m_placement(placement),
      m_properties(std::move(properties)) {}

WindowState* WindowState::Attach(QWidget* window, const QString& section, Placement placement,
                                 std::vector<RememberedProperty> properties) {
  auto* state = new WindowState(window, section, placement, std::move(properties));
  window->installEventFilter(state);
  state->RestoreProperties();
  return state;
}

QString WindowState::PropertyKey(const QString& section, const RememberedProperty& property) {
  return QString("%1\\%2.%3").arg(section, property.objectName, property.property);
}

QString WindowState::Key(const char* name) const { return m_section + '\\' + name; }

void WindowState::Restore() {
  RestoreProperties();
  RestorePlacement();
}

void WindowState::RestoreProperties() {
  const SettingsStore store;
  for (const RememberedProperty& property : m_properties) {
    QObject* control = m_window->findChild<QObject*>(property.objectName);
    if (!control) continue;
    const QVariant current = control->property(property.property);
    const QVariant wanted = ReadAs(store, PropertyKey(m_section, property), current);
    if (wanted == current) continue;
    control->setProperty(property.property, wanted);
    // A control that refuses the value (an index past its items) keeps its own.
    if (control->property(property.property) != wanted)
      control->setProperty(property.property, current);
  }
}

void WindowState::RestorePlacement() {
  const SettingsStore store;
  if (!store.HasValue(Key("Left")) || !store.HasValue(Key("Top"))) return;
  const QPoint position(store.ReadInteger(Key("Left"), 0), store.ReadInteger(Key("Top"), 0));
  // A position on a screen that is no longer there would hide the window.
  if (!QGuiApplication::screenAt(position + QPoint(20, 20))) return;
  m_window->move(position);
  if (KeepsSize(m_placement)) {
    const QSize size(store.ReadInteger(Key("Width"), m_window->width()),
                     store.ReadInteger(Key("Height"), m_window->height()));
    if (size.isValid()) m_window->resize(size);
  }
  if (KeepsState(m_placement) && store.ReadBoolean(Key("Maximized"), false))
    m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

void WindowState::Store() {
  SettingsStore store;
  store.Hold();
  for (const RememberedProperty& property : m_properties) {
    if (const QObject* control = m_window->findChild<QObject*>(property.objectName))
      WriteAs(store, PropertyKey(m_section, property), control->property(property.property));
  }
  const bool maximized = m_window->isMaximized();
  const QRect normal = maximized ? m_window->normalGeometry() : m_window->geometry();
  const QPoint position = maximized ? normal.topLeft() : m_window->pos();
  store.WriteInteger(Key("Left"), position.x());
  store.WriteInteger(Key("Top"), position.y());
  if (KeepsSize(m_placement)) {
    store.WriteInteger(Key("Width"), normal.width());
    store.WriteInteger(Key("Height"), normal.height());
  }
  if (KeepsState(m_placement)) store.WriteBoolean(Key("Maximized"), maximized);
}

bool WindowState::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window) {
    if (event->type() == QEvent::Show && !m_shown) {
      m_shown = true;
      RestorePlacement();
    } else if (m_shown && (event->type() == QEvent::Close ||
                           (event->type() == QEvent::Hide && !event->spontaneous()))) {
      Store();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace nalogar
