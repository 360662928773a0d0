#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The small pieces every window of the program is put together from.
namespace nalogar {

// An entry window's frame: name, caption, a fixed-size dialog border and the
// forms' font; Esc and the close box ask before they throw away what was
// typed into it and not printed (TypedWork.h). Returns its
// top-to-bottom layout, without margins.
QVBoxLayout* SetUpEntryWindow(QDialog* window, const QString& name, const QString& caption);
// Places a window in the middle of the screen.
void CentreOnScreen(QWidget* window);
// The least width at which a window's caption stands whole in its title
// bar, beside the icon and the buttons a window manager puts there.
int TitleBarWidth(const QWidget& window);

// A button that never becomes the dialog's default on focus, with a hint.
QPushButton* MakeButton(QWidget* owner, const QString& name, const QString& text,
                        const QString& hint = {});
QCheckBox* MakeCheck(QWidget* owner, const QString& name, const QString& text, bool checked);
// A caption beside a field, right-aligned by default.
QLabel* MakeCaption(QWidget* owner, const QString& text, Qt::Alignment align = Qt::AlignRight);
// Several widgets side by side, packed to the left.
QWidget* MakeRow(QWidget* owner, std::initializer_list<QWidget*> widgets);
// A panel with a background colour.
QWidget* MakeColouredPanel(QWidget* owner, const QString& name, const QColor& colour);
// A field with a fixed text in front of it ("SI56").
QWidget* MakePrefixed(QWidget* owner, const QString& prefix, QWidget* field);

// Makes a field turn what is typed into capitals.
void ForceCapitals(QLineEdit* edit);
// Makes a widget's text bold.
void MakeBold(QWidget* widget);

// A panel's title written upwards along its left edge ("PLAČNIK").
class VerticalTitle final : public QWidget {
 public:
  VerticalTitle(const QString& text, const QColor& colour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString m_text;
};

}  // namespace nalogar
