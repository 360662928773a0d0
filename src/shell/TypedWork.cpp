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

#include "shell/MsgDlg.h"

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

// Whether Esc, or the close box as well, asks before typed work is lost
// (or, without asking, Esc is refused).
enum class Guard { EscapeOnly, AskOnClose };

class TypedWorkGuard final : public QObject {
 public:
  TypedWorkGuard(QDialog* window, Guard guard)
      : QObject(window), m_window(window), m_guard(guard) {}

  void Settle() { m_settled = FieldTexts(m_window); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_window) return false;
    if (event->type() == QEvent::Show && !m_shown) {
      m_shown = true;
      Settle();
    } else if (m_shown && m_window->isVisible() && IsClosing(event) &&
               FieldTexts(m_window) != m_settled) {
      // Left to the window when the user agrees to lose the work.
      if (m_guard == Guard::AskOnClose && AskYesNo(QString::fromUtf16(kQuestion))) return false;
      // The key is used up; the close is refused.
      if (event->type() == QEvent::Close)
        event->ignore();
      else
        event->accept();
      return true;
    }
    return false;
  }

 private:
  static constexpr const char16_t* kQuestion =
      u"Vpisanih podatkov še niste natisnili. Če okno zaprete, se izgubijo.\n\n"
      u"Želite vseeno zapreti okno?";

  bool IsClosing(const QEvent* event) const {
    if (event->type() == QEvent::Close) return m_guard == Guard::AskOnClose;
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
  }

  QDialog* m_window;
  Guard m_guard;
  QStringList m_settled;  // the fields as shown, or as last printed
  bool m_shown = false;
};

}  // namespace

void KeepTypedWorkOnEscape(QDialog* window) {
  window->installEventFilter(new TypedWorkGuard(window, Guard::EscapeOnly));
}

void AskBeforeLosingTypedWork(QDialog* window) {
  window->installEventFilter(new TypedWorkGuard(window, Guard::AskOnClose));
}

void TypedWorkPrinted(QDialog* window) {
  for (QObject* child : window->children())
    if (auto* guard = dynamic_cast<TypedWorkGuard*>(child)) guard->Settle();
}

}  // namespace nalogar
