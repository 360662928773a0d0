#include "shell/MsgDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace nalogar {

namespace {

struct KindLook {
  const char* icon;     // object name of the picture
  const char* caption;  // window caption
  QStyle::StandardPixmap pixmap;
};

constexpr KindLook kLooks[] = {
    {"imgWarning", "Opozorilo", QStyle::SP_MessageBoxWarning},
    {"imgError", "Napaka", QStyle::SP_MessageBoxCritical},
    {"imgInformation", "Informacija", QStyle::SP_MessageBoxInformation},
    {"imgConfirmation", "Potrditev", QStyle::SP_MessageBoxQuestion},
};

QRect Desktop(const QWidget* parent) {
  const QScreen* screen =
      parent && parent->screen() ? parent->screen() : QApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

class DialogPresenter final : public MessagePresenter {
 public:
  bool Present(const QString& text, DialogKind kind, bool okOnly) override {
    TDlg dialog(text, kind, okOnly, QApplication::activeWindow());
    dialog.exec();
    return dialog.answer() == TDlg::Da;
  }
};

MessagePresenter* g_presenter = nullptr;

MessagePresenter& Presenter() {
  static DialogPresenter dialog;
  if (g_presenter) return *g_presenter;
  return dialog;
}

}  // namespace

void SetMessagePresenter(MessagePresenter* presenter) { g_presenter = presenter; }

bool ShowDialog(const QString& text, DialogKind kind, bool okOnly) {
  return Presenter().Present(text, kind, okOnly);
}

bool AskYesNo(const QString& text) { return ShowDialog(text, DialogKind::Confirmation, false); }

void ShowError(const QString& text) { ShowDialog(text, DialogKind::Error, true); }

TDlg::TDlg(const QString& text, DialogKind kind, bool okOnly, QWidget* parent)
    : QDialog(parent), m_okOnly(okOnly) {
  setObjectName("Dlg");
  // A fixed frame without a close box: the dialog is answered by its buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFont(QFont("Tahoma", 8));
  setWindowTitle("Dlg");
  setResult(Ne);

  const int index = static_cast<int>(kind);
  for (int i = 0; i < 4; ++i) {
    auto* icon = new QLabel(this);
    icon->setObjectName(kLooks[i].icon);
    icon->setGeometry(10, 10, 32, 32);
    icon->setPixmap(style()->standardIcon(kLooks[i].pixmap, nullptr, this).pixmap(32, 32));
    icon->setVisible(i == index);
  }
  if (index >= 0 && index < 4) setWindowTitle(QString::fromUtf8(kLooks[index].caption));

  m_text = new QLabel(this);
  m_text->setObjectName("lblTekst");
  m_text->move(55, 20);
  m_text->setTextFormat(Qt::PlainText);
  m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* row = new QWidget(this);
  row->setObjectName("buttons");
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  QPushButton* da = AddButton("sbDa", "&Da", Da);
  QPushButton* ne = AddButton("sbNe", "&Ne", Ne);
  QPushButton* ok = AddButton("sbOK", "OK", OK);
  layout->addWidget(da);
  layout->addWidget(ne);
  layout->addWidget(ok);
  da->setVisible(!okOnly);
  ne->setVisible(!okOnly);
  ok->setVisible(okOnly);
  (okOnly ? ok : da)->setDefault(true);
  (okOnly ? ok : da)->setFocus();

  m_buttons = row;
  SizeToText(text);
  row->adjustSize();
  PlaceButtons();

  const QRect desktop = Desktop(parent);
  move(desktop.center() - rect().center());
}

void TDlg::PlaceButtons() {
  m_buttons->move((width() - m_buttons->width()) / 2, height() - m_buttons->height() - 10);
}

QSize TDlg::FrameExtra() const { return frameGeometry().size() - size(); }

void TDlg::FitOuterSize() {
  // The sizes are those of the whole window, its frame included; the frame
  // is known once the window exists, and may change when the window manager
  // decorates it.
  const QSize inner = (m_outerSize - FrameExtra()).expandedTo(QSize(1, 1));
  if (inner == size()) return;
  setFixedSize(inner);
  PlaceButtons();
}

void TDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitOuterSize();
}

void TDlg::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (isVisible()) FitOuterSize();
}

QPushButton* TDlg::AddButton(const char* name, const QString& caption, Answer answer) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  button->setMinimumWidth(75);
  connect(button, &QPushButton::clicked, this, [this, answer] { done(answer); });
  return button;
}

void TDlg::SizeToText(const QString& text) {
  const QRect desktop = Desktop(parentWidget());
  const QSize largest(desktop.width() - kDesktopMargin, desktop.height() - kDesktopMargin);
  m_text->setText(text);
  if (text.size() <= kShortText) {
    m_text->setFixedWidth(kShortLabelWidth);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_text->adjustSize();
    m_outerSize = kDesignedSize;
  } else {
    m_text->adjustSize();
    // Wider than the desktop allows: wrap the text instead of cutting it off.
    if (m_text->width() + kExtraWidth > largest.width()) {
      m_text->setWordWrap(true);
      m_text->setFixedWidth(largest.width() - kExtraWidth);
      m_text->setFixedHeight(m_text->heightForWidth(m_text->width()));
    }
    const QSize wanted(m_text->width() + kExtraWidth, m_text->height() + kExtraHeight);
    m_outerSize = wanted.expandedTo(kDesignedSize).boundedTo(largest);
  }
  setFixedSize(m_outerSize - FrameExtra());
}

void TDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The focused button answers; with the focus on none of them, Enter
      // is the default answer.
      if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
          focused && focused->parentWidget() == m_buttons && focused->isVisible()) {
        focused->click();
      } else {
        done(m_okOnly ? OK : Da);
      }
      return;
    case Qt::Key_Escape:
      done(Ne);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace nalogar
