#include "shell/WindowParts.h"

#include "shell/TypedWork.h"

#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QValidator>

namespace nalogar {

namespace {

class CapitalsValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

QVBoxLayout* SetUpEntryWindow(QDialog* window, const QString& name, const QString& caption) {
  window->setObjectName(name);
  window->setWindowTitle(caption);
  window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  window->setFont(QFont(QStringLiteral("Tahoma"), 8));
  AskBeforeLosingTypedWork(window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

void CentreOnScreen(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
}

int TitleBarWidth(const QWidget& window) {
  // Title bars use a bold face, often larger than the window's own. The
  // icon, the three buttons and the margins take about six title bar
  // heights.
  QFont font = window.font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.25);
  constexpr int kTitleBarHeight = 32;
  return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + 6 * kTitleBarHeight;
}

QPushButton* MakeButton(QWidget* owner, const QString& name, const QString& text,
                        const QString& hint) {
  auto* button = new QPushButton(text, owner);
  button->setObjectName(name);
  button->setAutoDefault(false);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

QCheckBox* MakeCheck(QWidget* owner, const QString& name, const QString& text, bool checked) {
  auto* check = new QCheckBox(text, owner);
  check->setObjectName(name);
  check->setChecked(checked);
  return check;
}

QLabel* MakeCaption(QWidget* owner, const QString& text, Qt::Alignment align) {
  auto* label = new QLabel(text, owner);
  label->setAlignment(align | Qt::AlignVCenter);
  return label;
}

QWidget* MakeRow(QWidget* owner, std::initializer_list<QWidget*> widgets) {
  auto* box = new QWidget(owner);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (QWidget* widget : widgets) {
    widget->setParent(box);
    row->addWidget(widget);
  }
  row->addStretch();
  return box;
}

QWidget* MakeColouredPanel(QWidget* owner, const QString& name, const QColor& colour) {
  auto* panel = new QWidget(owner);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour);
  panel->setPalette(palette);
  return panel;
}

QWidget* MakePrefixed(QWidget* owner, const QString& prefix, QWidget* field) {
  auto* box = new QWidget(owner);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  row->addWidget(new QLabel(prefix, box));
  field->setParent(box);
  row->addWidget(field);
  row->addStretch();
  return box;
}

void ForceCapitals(QLineEdit* edit) { edit->setValidator(new CapitalsValidator(edit)); }

void MakeBold(QWidget* widget) {
  QFont font = widget->font();
  font.setBold(true);
  widget->setFont(font);
}

VerticalTitle::VerticalTitle(const QString& text, const QColor& colour, QWidget* parent)
    : QWidget(parent), m_text(text) {
  QFont font(QStringLiteral("Verdana"), 11);
  font.setBold(true);
  setFont(font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colour);
  setPalette(palette);
  setFixedWidth(fontMetrics().height() + 8);
  setMinimumHeight(fontMetrics().horizontalAdvance(m_text) + 8);
}

void VerticalTitle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.translate(0, height());
  painter.rotate(-90);
  painter.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, m_text);
}

}  // namespace nalogar
