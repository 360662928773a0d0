/*
 * Implements the order entry fields. Each OrderField installs a validator that routes every
 * proposed text through the subclass's Adjust and then marks the text it ends up with. event()
 * records whether the change comes from a user event, so Adjust may refuse or cut only the user's
 * changes while texts the program sets pass whole. After each change, TextChanged keeps the text
 * as the next change's previous text, asks ProblemOf for a reason and repaints the red or amber
 * ground through ShowMarks. ShowFieldWarning and FieldWarningOf give the same amber mark to other
 * controls, keeping the warning and the control's own hint in dynamic properties.
 */
#include "shell/OrderFields.h"

#include <QComboBox>
#include <QEvent>
#include <QToolTip>

#include <algorithm>

#include "core/Formats.h"
#include "core/OrderAmount.h"
#include "core/PaymentOrder.h"

namespace nalogar {

namespace {

// A pale red and a pale amber that every style paints the same.
constexpr const char* kProblemStyle = "QLineEdit { background-color: #ffc4c4; }";
constexpr const char* kWarningColour = "#ffcc66";

// Where a control that is no order field keeps its warning and own hint.
constexpr const char* kWarningProperty = "nalogarWarning";
constexpr const char* kHintProperty = "nalogarHint";

// The events through which the user changes a field's text: keys (typing,
// pasting, undo), input methods, drops, the middle-button paste and the
// context menu (whose paste runs while the menu is open).
bool IsUserInput(QEvent::Type type) {
  // A release of any mouse button counts, not only the middle one; it matters only if the text
  // changes while that event is handled.
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

// The text is rebuilt only when it holds a control character, so an ordinary text is left
// untouched.
void BlankControls(QString& text) {
  if (HasControlCharacter(text)) text = BlankControlCharacters(text);
}

}  // namespace

// Hands every change of the field to the field itself.
class OrderField::Validator final : public QValidator {
 public:
  // The validator is parented to the field, so the field owns it and deletes it with itself.
  explicit Validator(OrderField* field) : QValidator(field), m_field(field) {}
  State validate(QString& text, int& cursor) const override {
    return m_field->Validate(text, cursor);
  }

 private:
  OrderField* m_field;
};

OrderField::OrderField(QWidget* parent) : QLineEdit(parent) {
  setValidator(new Validator(this));
  connect(this, &QLineEdit::textChanged, this, &OrderField::TextChanged);
}

QString OrderField::ProblemOf(const QString&) const { return {}; }

QString OrderField::RefusalText() const { return {}; }

bool OrderField::event(QEvent* event) {
  // The flag is saved and restored rather than cleared, so an event nested inside a user event
  // still counts as user input, and the flag is false again once the outermost event returns.
  const bool outer = m_userInput;
  m_userInput = outer || IsUserInput(event->type());
  const bool handled = QLineEdit::event(event);
  m_userInput = outer;
  return handled;
}

// Adjust may rewrite text and cursor in place; the line edit takes the rewritten text whenever the
// state returned is not Invalid.
QValidator::State OrderField::Validate(QString& text, int& cursor) {
  const QValidator::State state = Adjust(text, cursor, m_userInput, m_previous);
  // The line edit also checks its current text (at Enter, say): that is no
  // change of the user's and refuses nothing.
  if (state == QValidator::Invalid && m_userInput && text != m_previous) {
    // A field whose RefusalText is empty refuses silently, with no tooltip and no signal;
    // OrderTextField and the base class are such.
    const QString reason = RefusalText();
    if (!reason.isEmpty()) {
      // The tooltip appears just below the field's bottom-left corner.
      QToolTip::showText(mapToGlobal(QPoint(0, height())), reason, this);
      emit refused(reason);
    }
  }
  return state;
}

void OrderField::TextChanged(const QString& text) {
  // Every change, set or typed, updates the previous text, so the next Adjust compares against the
  // text actually shown.
  m_previous = text;
  const QString problem = ProblemOf(text);
  // An unchanged reason skips the repaint, so typing within a text that stays wrong does not touch
  // the style sheet.
  if (problem == m_problem) return;
  m_problem = problem;
  ShowMarks();
}

void OrderField::setWarning(const QString& warning) {
  if (warning == m_warning) return;
  m_warning = warning;
  ShowMarks();
}

void OrderField::ShowMarks() {
  // The tooltip is the field's own hint only while nothing is marked; once marked it holds the
  // mark. For example, with the hint "Ime", a warning saves "Ime" and shows the warning, and a
  // problem added on top keeps "Ime" saved.
  if (!m_marked) m_hint = toolTip();
  const QString mark = m_problem.isEmpty() ? m_warning : m_problem;
  m_marked = !mark.isEmpty();
  if (!m_problem.isEmpty())
    setStyleSheet(QString::fromLatin1(kProblemStyle));
  else if (!m_warning.isEmpty())
    setStyleSheet(
        QStringLiteral("QLineEdit { background-color: %1; }").arg(QLatin1String(kWarningColour)));
  else
    setStyleSheet(QString());
  setToolTip(m_marked ? mark : m_hint);
}

void ShowFieldWarning(QWidget* control, const QString& warning, bool finished) {
  if (!control) return;
  const bool typing = !finished && control->hasFocus() && qobject_cast<QLineEdit*>(control);
  // A focused line edit with no mark gets no new mark while the user types; an existing mark still
  // changes or clears, and an empty warning always goes through.
  if (typing && FieldWarningOf(control).isEmpty() && !warning.isEmpty()) return;
  // Order fields keep their marks in their own members, so they never use the dynamic properties
  // below.
  if (auto* field = qobject_cast<OrderField*>(control)) {
    field->setWarning(warning);
    return;
  }
  const QString shown = FieldWarningOf(control);
  if (shown == warning) return;
  // The control's own hint is saved only when it is first marked, because while it is marked its
  // tooltip holds the warning.
  if (shown.isEmpty()) control->setProperty(kHintProperty, control->toolTip());
  control->setProperty(kWarningProperty, warning);
  if (warning.isEmpty()) {
    control->setStyleSheet(QString());
    control->setToolTip(control->property(kHintProperty).toString());
    return;
  }
  // A combo box gets a QComboBox rule; any other control gets a rule for every QWidget, which a
  // style sheet also applies to the control's child widgets.
  control->setStyleSheet(QStringLiteral("%1 { background-color: %2; }")
                             .arg(qobject_cast<QComboBox*>(control) ? QLatin1String("QComboBox")
                                                                    : QLatin1String("QWidget"),
                                  QLatin1String(kWarningColour)));
  control->setToolTip(warning);
}

QString FieldWarningOf(const QWidget* control) {
  if (!control) return {};
  if (const auto* field = qobject_cast<const OrderField*>(control)) return field->warning();
  return control->property(kWarningProperty).toString();
}

OrderTextField::OrderTextField(int typingLimit, QWidget* parent, Letters letters)
    : OrderField(parent), m_limit(typingLimit), m_letters(letters) {}

QValidator::State OrderTextField::Adjust(QString& text, int& cursor, bool typed,
                                         const QString& previous) const {
  BlankControls(text);
  // Capitals are applied before the length check, so the limit counts the upper-cased text.
  if (m_letters == Letters::Capitals) text = text.toUpper();
  // What the user adds past the limit is dropped, as a full line takes no
  // more; a longer text the program set may only get shorter.
  const qsizetype allowed = std::max<qsizetype>(m_limit, previous.size());
  if (typed && text.size() > allowed) {
    const qsizetype excess = text.size() - allowed;
    const qsizetype from = std::max<qsizetype>(0, cursor - excess);
    text.remove(from, cursor - from);
    cursor = int(from);
    // This is a fallback for when fewer than the excess characters lie before the cursor.
    if (text.size() > allowed) text.truncate(allowed);
  }
  // This field never refuses; too long a text is cut instead.
  return QValidator::Acceptable;
}

AccountField::AccountField(QWidget* parent) : OrderField(parent) {}

// Every whitespace character is dropped and the prefix is matched in any case; up to 15 digits
// pass, and an empty text gives empty digits, so an empty field is no problem. "si56 0510 08"
// gives "051008".
std::optional<QString> AccountField::AccountDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (!c.isSpace()) digits += c;
  }
  if (digits.startsWith(QLatin1String("SI56"), Qt::CaseInsensitive)) digits.remove(0, 4);
  if (digits.size() > kDigits) return std::nullopt;
  for (const QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  return digits;
}

QValidator::State AccountField::Adjust(QString& text, int& cursor, bool typed,
                                       const QString&) const {
  BlankControls(text);
  if (const std::optional<QString> digits = AccountDigits(text)) {
    // The cursor stays after the same digit it followed.
    const int before = int(AccountDigits(text.left(cursor)).value_or(QString()).size());
    text = *digits;
    cursor = std::min(before, int(text.size()));
    return QValidator::Acceptable;
  }
  // Here the text is no account. A text the program set is kept whole, and ProblemOf then marks
  // it.
  if (!typed) return QValidator::Acceptable;  // kept whole, shown as a problem
  // "S", "SI", "SI5": on the way to the prefix.
  QString compact = text;
  compact.remove(QLatin1Char(' '));
  // Only a non-empty start of the prefix passes, so a typed "S" or "si5" stays until digits
  // follow; anything else the user types is refused.
  if (!compact.isEmpty() && QStringLiteral("SI56").startsWith(compact, Qt::CaseInsensitive))
    return QValidator::Acceptable;
  return QValidator::Invalid;
}

QString AccountField::ProblemOf(const QString& text) const {
  if (AccountDigits(text)) return {};
  return QStringLiteral(u"To ni številka računa: vpišite 15 cifer, s SI56 ali brez.");
}

QString AccountField::RefusalText() const {
  return QStringLiteral(
      u"Vpišite le številko računa: 15 cifer, s SI56 in presledki ali brez njih.");
}

AmountField::AmountField(Blank blank, QWidget* parent) : OrderField(parent), m_blank(blank) {
  setAlignment(Qt::AlignRight);
  connect(this, &QLineEdit::editingFinished, this, &AmountField::ShowTidy);
}

// A blank text is never a problem; amount() then decides between zero and no amount by m_blank.
QString AmountField::AmountProblem(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  return ReadOrderAmount(text).problem;
}

std::optional<Money> AmountField::amount() const {
  // problem() holds the reason found at the last text change, so an unreadable text yields no
  // amount even with Blank::Zero.
  if (!problem().isEmpty()) return std::nullopt;
  if (text().trimmed().isEmpty())
    return m_blank == Blank::Zero ? std::optional(Money()) : std::nullopt;
  return Money::Parse(text());
}

void AmountField::setAmount(std::optional<Money> amount) {
  // With Blank::Zero an absent amount shows as the formatted zero, never as an empty field.
  if (!amount && m_blank == Blank::Zero) amount = Money();
  setText(amount ? FormatAmount(*amount) : QString());
}

void AmountField::ShowTidy() {
  // Only a readable amount is reformatted; a text with a problem stays as the user typed it.
  if (problem().isEmpty()) setAmount(amount());
}

QValidator::State AmountField::Adjust(QString& text, int&, bool typed,
                                      const QString& previous) const {
  BlankControls(text);
  // A text the program sets passes whole, whatever its characters or length.
  if (!typed) return QValidator::Acceptable;
  // Room for any amount with its dots; nothing a user types is longer.
  constexpr qsizetype kLongest = 24;
  const bool amountCharacters = std::all_of(text.begin(), text.end(), [](QChar c) {
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u' ';
  });
  if (!amountCharacters) return QValidator::Invalid;
  // A longer text still passes when it does not grow, so the user can shorten an over-long text
  // the program set.
  if (text.size() > kLongest && text.size() > previous.size()) return QValidator::Invalid;
  return QValidator::Acceptable;
}

QString AmountField::ProblemOf(const QString& text) const { return AmountProblem(text); }

QString AmountField::RefusalText() const {
  return QStringLiteral(u"Znesek vpišite s števkami, na primer 1.234,56.");
}

}  // namespace nalogar
