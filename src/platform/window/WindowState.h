#pragma once

#include <QMargins>
#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

class QWidget;

namespace nalogar {

// One remembered property of a control: the control's object name and the
// Qt property ("checked", "currentIndex", "text").
struct RememberedProperty {
  const char* objectName;
  const char* property;
};

// Which parts of a window's placement are kept.
enum class Placement {
  PositionAndState,  // fixed-size windows
  PositionAndSize,
  PositionSizeAndState,
};

// Remembers a window's placement and some properties of its controls under
// the window's own section of the settings store ("AQr1\..."). A window
// declares its list once, at the end of its constructor:
//
//   WindowState::Attach(this, "AQr1", Placement::PositionAndState,
//                       {{"cPolog", "checked"}, {"ePrRef1", "text"}});
//
// The control properties are restored at once, the placement when the window
// is first shown. Both are stored when the window is closed or hidden, but only
// if it was ever shown: a window the user never saw changes nothing. The
// placement is that of the window's inner area; a stored position or size
// that would not put the whole window, its frame and title bar included, on
// a screen's available area is not restored (a frame not drawn yet counts
// as a title bar's height and a thin border), nor is a position stored as
// text that is no number.
// A stored value that does not fit the property (wrong type, an index out of
// range) leaves the control at its designed value.
class WindowState final : public QObject {
  Q_OBJECT

 public:
  static WindowState* Attach(QWidget* window, const QString& section, Placement placement,
                             std::vector<RememberedProperty> properties = {});

  void Restore();
  void Store();

  static QString PropertyKey(const QString& section, const RememberedProperty& property);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowState(QWidget* window, const QString& section, Placement placement,
              std::vector<RememberedProperty> properties);
  void RestoreProperties();
  void RestorePlacement();
  // The frame around the window's inner area, as far as it is known.
  QMargins FrameMargins() const;
  bool FitsScreen(const QRect& inner) const;
  QString Key(const char* name) const;

  QWidget* m_window;
  QString m_section;
  Placement m_placement;
  std::vector<RememberedProperty> m_properties;
  bool m_shown = false;
};

}  // namespace nalogar
