/*
 * Tests the TAVizitka about window: its title, name and version labels, logo size, and that
 * clicking the logo opens the site address stored in settings. UrlRecorder takes QDesktopServices
 * https requests in place of a browser. A second test checks that Return and Escape each hide the
 * shown window.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include "updates/Vizitka.h"

using nalogar::TAVizitka;

namespace {

// Stands in for the browser: records the addresses it is asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened << url; }
};

}  // namespace

TEST(Vizitka, ShowsNameAndVersionAndTheLogoOpensTheMakersSite) {
  QSettings("Velnik", "Nalogar").setValue("Izdelovalec/Splet", "https://127.0.0.1:9/velnik/");
  UrlRecorder browser;
  // The slot is found by name, so UrlRecorder needs Q_OBJECT and the moc include.
  QDesktopServices::setUrlHandler("https", &browser, "Open");
  TAVizitka window;
  EXPECT_EQ(window.windowTitle(), "Vizitka");
  EXPECT_EQ(window.findChild<QLabel*>("l1")->text(), "Nalogar");
  EXPECT_EQ(window.findChild<QLabel*>("lVerzija")->text(), "3.91");
  EXPECT_EQ(window.findChild<QLabel*>("img")->pixmap().size(), QSize(128, 128));
  QTest::mouseClick(window.findChild<QLabel*>("Image1"), Qt::LeftButton);
  // Unregistered before the recorder goes out of scope.
  QDesktopServices::unsetUrlHandler("https");
  EXPECT_EQ(browser.opened, QList<QUrl>({QUrl("https://127.0.0.1:9/velnik/")}));
}

TEST(Vizitka, EnterAndEscapeCloseIt) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    TAVizitka window;
    window.show();
    // Key clicks are sent only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.findChild<QPushButton*>("bbOk")->text(), "V redu");
    QTest::keyClick(&window, key);
    // Streaming the key tells which key failed.
    EXPECT_FALSE(window.isVisible()) << key;
  }
}

#include "VizitkaTest.moc"
