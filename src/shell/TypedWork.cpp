#include "shell/TypedWork.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>

namespace nalogar {

namespace {

// The texts of every field of the window, in a fixed order. A combo box's
// and a spin box's own line edit is read through its owner.
QStringList FieldTexts(const QWidget* window) {
  QStringList texts;
  for (const QWidget* field : window->findChildren<QWidget*>()) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
      const QWidget* owner = edit->parentWidget();
      if (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner))
        continue;
      texts << edit->text();
    } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field)) {
      texts << plain->toPlainText();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(field)) {
      texts << rich->toPlainText();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(field)) {
      texts << combo->currentText();
    } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field)) {
      texts << spin->text();
    }
  }
  return texts;
}

class TypedWorkGuard final : public QObject {
 public:
  explicit TypedWorkGuard(QDialog* window) : QObject(window), m_window(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_window) return false;
    if (event->type() == QEvent::Show && !m_shown) {
      m_shown = true;
      m_asShown = FieldTexts(m_window);
    } else if (event->type() == QEvent::KeyPress && m_shown) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
          FieldTexts(m_window) != m_asShown) {
        event->accept();
        return true;
      }
    }
    return false;
  }

 private:
  QDialog* m_window;
  QStringList m_asShown;
  bool m_shown = false;
};

}  // namespace

void KeepTypedWorkOnEscape(QDialog* window) {
  window->installEventFilter(new TypedWorkGuard(window));
}

}  // namespace nalogar
