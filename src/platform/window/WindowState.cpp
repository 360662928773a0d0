#include "platform/window/WindowState.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMetaProperty>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "platform/settings/SettingsKeys.h"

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

// A stored coordinate; a value that is no whole number counts as none.
std::optional<int> ReadNumber(const SettingsStore& store, const QString& key) {
  if (!store.HasValue(key)) return std::nullopt;
  bool ok = false;
  const int value = store.ReadString(key, {}).trimmed().toInt(&ok);
  return ok ? std::optional(value) : std::nullopt;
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
  return keys::window::Control(section, property.objectName, property.property);
}

QString WindowState::Key(const char* name) const {
  return keys::window::Placement(m_section, name);
}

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
  namespace w = keys::window;
  const SettingsStore store;
  // The inner area is stored and restored: the frame around it is not known
  // before the window manager has drawn it, so a frame position restored as
  // an inner one would move the window by its title bar at every opening.
  QSize size = m_window->size();
  if (KeepsSize(m_placement)) {
    const QSize stored(store.ReadInteger(Key(w::Width), 0), store.ReadInteger(Key(w::Height), 0));
    if (FitsScreen(QRect(m_window->geometry().topLeft(), stored))) size = stored;
  }
  const std::optional<int> left = ReadNumber(store, Key(w::Left));
  const std::optional<int> top = ReadNumber(store, Key(w::Top));
  const QRect stored(left.value_or(0), top.value_or(0), size.width(), size.height());
  if (left && top && FitsScreen(stored)) {
    m_window->setGeometry(stored);
  } else if (size != m_window->size()) {
    m_window->resize(size);
  }
  if (KeepsState(m_placement) && store.ReadBoolean(Key(w::Maximized), false))
    m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

QMargins WindowState::FrameMargins() const {
  const QRect frame = m_window->frameGeometry();
  const QRect inside = m_window->geometry();
  const QMargins known(inside.left() - frame.left(), inside.top() - frame.top(),
                       frame.right() - inside.right(), frame.bottom() - inside.bottom());
  if (!known.isNull() && known.left() >= 0 && known.top() >= 0 && known.right() >= 0 &&
      known.bottom() >= 0)
    return known;
  // Not drawn yet: the window manager frames a window only once it is shown.
  // Room for a title bar as tall as the style's, or two lines of text, is
  // kept above the window, and a thin border around it.
  QStyleOptionTitleBar option;
  option.initFrom(m_window);
  const int titleBar =
      std::max(m_window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, m_window),
               2 * m_window->fontMetrics().height());
  constexpr int kBorder = 4;
  return {kBorder, titleBar, kBorder, kBorder};
}

bool WindowState::FitsScreen(const QRect& inner) const {
  if (inner.width() < m_window->minimumWidth() || inner.height() < m_window->minimumHeight() ||
      inner.width() > m_window->maximumWidth() || inner.height() > m_window->maximumHeight())
    return false;
  // All of the window, its title bar included, on one screen's available area.
  const QRect framed = inner.marginsAdded(FrameMargins());
  const QScreen* screen = QGuiApplication::screenAt(framed.center());
  return screen && screen->availableGeometry().contains(framed);
}

void WindowState::Store() {
  SettingsStore store;
  store.Hold();
  for (const RememberedProperty& property : m_properties) {
    if (const QObject* control = m_window->findChild<QObject*>(property.objectName))
      WriteAs(store, PropertyKey(m_section, property), control->property(property.property));
  }
  namespace w = keys::window;
  const bool maximized = m_window->isMaximized();
  const QRect normal = maximized ? m_window->normalGeometry() : m_window->geometry();
  store.WriteInteger(Key(w::Left), normal.x());
  store.WriteInteger(Key(w::Top), normal.y());
  if (KeepsSize(m_placement)) {
    store.WriteInteger(Key(w::Width), normal.width());
    store.WriteInteger(Key(w::Height), normal.height());
  }
  if (KeepsState(m_placement)) store.WriteBoolean(Key(w::Maximized), maximized);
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
