/*
 * Tests WindowState, which ties a window to a settings group. When a window that was shown closes,
 * it writes the listed control properties and the window placement. The next window attached to
 * the same group gets them back: control values by the time Attach returns, placement once the
 * window is shown or Restore is called. Stored values of the wrong type or range, and placements
 * that do not fit the primary screen, leave the designed values in place. The last test checks
 * that grid column widths are loaded and saved through SettingsStore.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "platform/settings/SettingsStore.h"
#include "platform/window/GridColumns.h"
#include "platform/window/WindowState.h"

using namespace nalogar;

namespace {

// A window with one control of each remembered kind, at its designed values.
std::unique_ptr<QWidget> MakeWindow() {
  auto window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  auto* check = new QCheckBox("Polog", window.get());
  check->setObjectName("cPolog");
  check->setChecked(true);
  auto* combo = new QComboBox(window.get());
  combo->setObjectName("cbPKoda");
  combo->addItems({"A", "B", "C"});
  auto* edit = new QLineEdit("SI00", window.get());
  edit->setObjectName("ePrRef1");
  layout->addWidget(check);
  layout->addWidget(combo);
  layout->addWidget(edit);
  // Each pair is a control's object name and a property; Raw below shows the stored keys take the
  // form "control.property" under the group.
  WindowState::Attach(window.get(), "ATest", Placement::PositionAndState,
                      {{"cPolog", "checked"}, {"cbPKoda", "currentIndex"}, {"ePrRef1", "text"}});
  return window;
}

// The defaulted operator== lets one EXPECT_EQ compare all three controls and print every value on
// a mismatch.
struct Values {
  bool checked;
  int index;
  QString text;
  bool operator==(const Values&) const = default;
};

Values Read(const QWidget& window) {
  return {window.findChild<QCheckBox*>("cPolog")->isChecked(),
          window.findChild<QComboBox*>("cbPKoda")->currentIndex(),
          window.findChild<QLineEdit*>("ePrRef1")->text()};
}

// Writes straight into the group, without WindowState, to set up what the next window finds.
void Raw(const char* key, const QVariant& value) {
  QSettings("Velnik", "Nalogar").setValue(QString("ATest/") + key, value);
}

class WindowStateTest : public ::testing::Test {
 protected:
  // Removing the group gives every test an empty start; tests that loop over cases call SetUp
  // again before each case.
  void SetUp() override { QSettings("Velnik", "Nalogar").remove("ATest"); }
};

TEST_F(WindowStateTest, ControlsAndPositionComeBackInTheNextWindow) {
  {
    auto window = MakeWindow();
    window->show();
    window->move(130, 90);
    window->findChild<QCheckBox*>("cPolog")->setChecked(false);
    window->findChild<QComboBox*>("cbPKoda")->setCurrentIndex(2);
    window->findChild<QLineEdit*>("ePrRef1")->setText("SI12");
    // Closing the shown window stores its state; the window is destroyed only when the scope ends.
    window->close();
  }
  auto window = MakeWindow();
  // The values are already back before show, so Attach restores the controls at once.
  EXPECT_EQ(Read(*window), (Values{false, 2, "SI12"}));
  window->show();
  EXPECT_EQ(window->pos(), QPoint(130, 90));
}

TEST_F(WindowStateTest, AWindowNeverShownStoresNothing) {
  {
    auto window = MakeWindow();
    window->findChild<QCheckBox*>("cPolog")->setChecked(false);
    // Hiding a window that was never shown stores nothing, so the next window keeps true, 0 and
    // "SI00".
    window->hide();
  }
  EXPECT_FALSE(QSettings("Velnik", "Nalogar").childGroups().contains("ATest"));
  EXPECT_EQ(Read(*MakeWindow()), (Values{true, 0, "SI00"}));
}

TEST_F(WindowStateTest, ValuesThatDoNotFitLeaveTheDesignedValues) {
  struct Case {
    const char* key;
    QVariant stored;
  };
  // A text that is no boolean, an index past the three items, a non-number and a negative index
  // must each leave the designed values.
  const Case cases[] = {{"cPolog.checked", "banana"},
                        {"cbPKoda.currentIndex", 7},
                        {"cbPKoda.currentIndex", "x"},
                        {"cbPKoda.currentIndex", -3}};
  for (const Case& c : cases) {
    SetUp();
    Raw(c.key, c.stored);
    EXPECT_EQ(Read(*MakeWindow()), (Values{true, 0, "SI00"})) << c.key;
  }
  // "N" is still read as false, so some text values are taken as booleans.
  Raw("cPolog.checked", "N");
  EXPECT_FALSE(Read(*MakeWindow()).checked);
}

TEST_F(WindowStateTest, APositionOffEveryScreenIsIgnored) {
  // -30000 lies off every screen, so the window keeps the position it was moved to before show.
  Raw("Left", -30000);
  Raw("Top", -30000);
  auto window = MakeWindow();
  window->move(40, 50);
  window->show();
  EXPECT_EQ(window->pos(), QPoint(40, 50));
}

TEST_F(WindowStateTest, TheWindowOpensWhereItWasClosedAtEveryOpening) {
  // The inner area is what comes back: the frame is not known yet when a
  // window is restored on a real desktop, so a frame position would creep.
  const QRect closedAt(150, 120, 0, 0);
  QRect inner;
  // Opening 0 moves the window to (150,120). Opening 1 records the geometry it comes back with,
  // and openings 2 and 3 must match it. After each close, the stored Left/Top must equal the inner
  // top-left, not the frame's.
  for (int opening = 0; opening < 4; ++opening) {
    auto window = MakeWindow();
    window->show();
    if (opening == 0) window->move(closedAt.topLeft());
    if (opening == 1) inner = window->geometry();
    if (opening > 1) {
      EXPECT_EQ(window->geometry(), inner) << opening;
    }
    window->close();
    const QSettings raw("Velnik", "Nalogar");
    EXPECT_EQ(QPoint(raw.value("ATest/Left").toInt(), raw.value("ATest/Top").toInt()),
              window->geometry().topLeft())
        << opening;
  }
}

TEST_F(WindowStateTest, OnlyAPlacementThatFitsTheScreenIsRestored) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint designedAt(screen.left() + 10, screen.top() + 20);
  const QSize designed(120, 80);
  struct Case {
    const char* what;
    QRect stored;
    bool position;
    bool size;
  };
  // Position comes back only when the stored rectangle fits inside the available area. For
  // example, left at right-30 with width 300 reaches past the right edge, so the designed position
  // stays but the 300x200 size is kept. Size comes back unless it is wider than the screen.
  const Case cases[] = {
      {"inside", {screen.left() + 40, screen.top() + 50, 300, 200}, true, true},
      {"almost off the right edge",
       {screen.right() - 30, screen.top() + 50, 300, 200},
       false,
       true},
      {"almost off the bottom", {screen.left() + 40, screen.bottom() - 30, 300, 200}, false, true},
      {"title bar above the screen", {screen.left() + 40, screen.top() - 1, 300, 200}, false, true},
      {"wider than the screen", {screen.left() + 40, screen.top() + 50, 32767, 200}, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Raw("Left", c.stored.left());
    Raw("Top", c.stored.top());
    Raw("Width", c.stored.width());
    Raw("Height", c.stored.height());
    QWidget window;
    window.resize(designed);
    window.move(designedAt);
    WindowState::Attach(&window, "ATest", Placement::PositionAndSize);
    window.show();
    if (c.position) {
      EXPECT_EQ(window.geometry().topLeft(), c.stored.topLeft()) << c.what;
    } else {
      EXPECT_EQ(window.pos(), designedAt) << c.what;
    }
    EXPECT_EQ(window.size(), c.size ? c.stored.size() : designed) << c.what;
    // Whatever is kept, the frame must end up inside the available area.
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << c.what;
  }
}

// On a desktop the window manager puts the frame around a window only
// after it is shown, so the frame is not known when the position comes back
// (here: restored before the window is shown). A position at the screen's
// top-left corner, or one stored as text that is no number, would put the
// title bar above the screen; the window stays where it was designed.
TEST_F(WindowStateTest, ATitleBarIsNeverRestoredAboveTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint designedAt(screen.left() + 100, screen.top() + 120);
  const struct {
    QVariant left;
    QVariant top;
  } cases[] = {{screen.left(), screen.top()}, {"x", "y"}, {screen.left() + 10, "0"}};
  for (const auto& c : cases) {
    SetUp();
    Raw("Left", c.left);
    Raw("Top", c.top);
    QWidget window;
    window.resize(200, 100);
    window.move(designedAt);
    // Restore is called before show, while the frame is still unknown.
    WindowState::Attach(&window, "ATest", Placement::PositionAndState)->Restore();
    window.show();
    const std::string what = c.left.toString().toStdString() + "/" + c.top.toString().toStdString();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << what;
    EXPECT_EQ(window.pos(), designedAt) << what;
  }
}

TEST(GridColumns, StoredWidthsAboveZeroWinOthersKeepTheDesignedWidth) {
  QTableView grid;
  grid.setObjectName("JvDBGridPlacniki");
  QStandardItemModel model(1, 3);
  grid.setModel(&model);
  // 77 is the designed width that a stored value of 0 or less must leave unchanged.
  for (int column = 0; column < 3; ++column) grid.horizontalHeader()->resizeSection(column, 77);
  SettingsStore store;
  store.WriteInteger("Columns\\JvDBGridPlacniki\\Col0\\Width", 120);
  store.WriteInteger("Columns\\JvDBGridPlacniki\\Col1\\Width", 0);
  store.WriteInteger("Columns\\JvDBGridPlacniki\\Col2\\Width", -5);
  LoadGridColumns(grid);
  EXPECT_EQ(grid.columnWidth(0), 120);
  EXPECT_EQ(grid.columnWidth(1), 77);
  EXPECT_EQ(grid.columnWidth(2), 77);

  // After the resize, saving writes the current width of every column, including 77 for the column
  // whose stored 0 was ignored.
  grid.horizontalHeader()->resizeSection(2, 140);
  SaveGridColumns(grid);
  EXPECT_EQ(store.ReadInteger("Columns\\JvDBGridPlacniki\\Col0\\Width", 0), 120);
  EXPECT_EQ(store.ReadInteger("Columns\\JvDBGridPlacniki\\Col1\\Width", 0), 77);
  // Reading through QSettings with slashes shows SettingsStore's backslash-separated keys land in
  // the same settings groups.
  EXPECT_EQ(QSettings("Velnik", "Nalogar").value("Columns/JvDBGridPlacniki/Col2/Width").toInt(),
            140);
}

}  // namespace
