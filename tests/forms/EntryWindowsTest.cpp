// What every entry window shares through its frame.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "forms/common/EntryWindow.h"
#include "platform/settings/SettingsStore.h"
#include "support/Controls.h"
#include "support/PdfFilePrintSink.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDatabase.h"

namespace nalogar {
namespace {

struct Window {
  const char* name;
  std::function<std::unique_ptr<QDialog>()> make;
};

const Window kWindows[] = {
    {"AQr1", [] { return std::make_unique<EntryWindow>(Form("qr1")); }},
    {"AQr3", [] { return std::make_unique<EntryWindow>(Form("qr3")); }},
    {"AOcr1", [] { return std::make_unique<EntryWindow>(Form("ocr1-top")); }},
    {"AOcr2", [] { return std::make_unique<EntryWindow>(Form("ocr2")); }},
    {"AOcr3", [] { return std::make_unique<EntryWindow>(Form("ocr3")); }},
};

// Esc and the close box are one way out: a window with nothing typed, or
// nothing since it was printed, closes at once; with typed work either asks
// first, "Ne" keeps the window as it is and "Da" closes it.
TEST(EntryWindows, EscapeAndTheCloseBoxBothAskBeforeTypedWorkIsLost) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok());
  test::ScriptedPresenter messages;
  const std::pair<const char*, std::function<void(QDialog&)>> closings[] = {
      {"Esc",
       [](QDialog& w) { QTest::keyClick(test::Control<QLineEdit>(w, "ePNaziv"), Qt::Key_Escape); }},
      {"close box", [](QDialog& w) { w.close(); }},
  };
  for (const Window& w : kWindows) {
    for (const auto& [how, close] : closings) {
      SCOPED_TRACE(testing::Message() << w.name << ", " << how);
      std::unique_ptr<QDialog> untouched = w.make();
      untouched->show();
      close(*untouched);
      EXPECT_FALSE(untouched->isVisible());
      EXPECT_TRUE(messages.shown().isEmpty());

      std::unique_ptr<QDialog> window = w.make();
      window->show();
      QTest::keyClicks(test::Control<QLineEdit>(*window, "ePNaziv"), "Ziga");
      messages.Answer(false);
      close(*window);
      EXPECT_TRUE(window->isVisible());
      EXPECT_EQ(test::Text(*window, "ePNaziv"), "Ziga");
      ASSERT_EQ(messages.shown().size(), 1);
      EXPECT_EQ(messages.shown()[0].kind, DialogKind::Confirmation);
      EXPECT_TRUE(messages.shown()[0].text.startsWith(
          u"Vpisanih podatkov še niste natisnili. Če okno zaprete, se izgubijo."_qs));
      messages.Answer(true);
      close(*window);
      EXPECT_FALSE(window->isVisible());
      messages.clear();
      QSettings(SettingsStore::kOrganization, SettingsStore::kApplication).remove(w.name);
    }
  }
}

// What went to the printer is not lost by closing: the window closes without
// a question until a field changes again. A print refused loses it all the
// same, so the question stays.
TEST(EntryWindows, APrintedWindowClosesWithoutAQuestion) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok());
  QTemporaryDir dir;
  test::PdfFilePrintSink sink{dir.path()};
  test::ScopedPrintSink installed{sink};
  test::ScriptedPresenter messages(true);  // "Da" to printing what the check doubts
  for (const Window& w : kWindows) {
    SCOPED_TRACE(w.name);
    std::unique_ptr<QDialog> window = w.make();
    window->show();
    auto* name = test::Control<QLineEdit>(*window, "ePNaziv");
    QTest::keyClicks(name, "Ziga");
    auto* code = test::Control<QComboBox>(*window, "cbPKoda");
    code->setCurrentText(QStringLiteral("XXXX"));  // refused by the print
    const qsizetype printed = sink.files().size();
    test::Click(*window, "sbNatisni");
    ASSERT_EQ(sink.files().size(), printed);
    messages.clear();
    messages.Answer(false);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.shown().size(), 1);

    code->setCurrentIndex(0);
    test::Click(*window, "sbNatisni");
    ASSERT_EQ(sink.files().size(), printed + 1);
    messages.clear();
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();

    // Typed again after the print: asked again.
    window->show();
    QTest::keyClicks(name, "a");
    messages.Answer(false);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.shown().size(), 1);
    messages.Answer(true);
    window->close();
    QSettings(SettingsStore::kOrganization, SettingsStore::kApplication).remove(w.name);
  }
}

// Tab follows the form as it reads: down the payer's left column of fields,
// then down its right one, then the recipient's the same way, then the
// buttons; never back up and across.
TEST(EntryWindows, TabGoesDownEachColumnOfThePanels) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok());
  const struct {
    std::size_t window;
    QStringList expected;
  } cases[] = {
      {0, {"ePIBAN",   "ePRef1",  "ePRef2",    "ePNaziv",   "ePUlica",  "ePKraj",
           "ePNamen",  "cPolog",  "cDvig",     "cNujno",    "veZnesek", "cbPKoda",
           "dtRok",    "cRok",    "sbIzberi",  "ePrRef1",   "ePrRef2",  "ePrNaziv",
           "ePrUlica", "ePrKraj", "ePrIBAN",   "sbIzberiP", "sbShrani", "sbNastavitve",
           "cNaslov",  "cRTF",    "sbNatisni", "sbTekst",   "sbPomoc"}},
      {2, {"ePIBAN",   "ePRef1",   "ePRef2",   "ePNaziv",      "ePUlica",  "ePKraj",  "ePNamen",
           "cPolog",   "cDvig",    "cNujno",   "cbPKoda",      "sbIzberi", "ePrRef1", "ePrRef2",
           "ePrNaziv", "ePrUlica", "ePrKraj",  "veZnesek",     "cbIBAN",   "eBIC",    "dtDatum",
           "cDatum1",  "cIzjava",  "sbShrani", "sbNastavitve", "sbNatisni"}},
  };
  for (const auto& c : cases) {
    const Window& w = kWindows[c.window];
    SCOPED_TRACE(w.name);
    std::unique_ptr<QDialog> window = w.make();
    QStringList visited;
    QWidget* widget = test::Control<QWidget>(*window, "ePIBAN");
    for (int step = 0; step < 300 && visited.size() < c.expected.size(); ++step) {
      const bool tabStop = (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
      if (tabStop && c.expected.contains(widget->objectName()) &&
          !visited.contains(widget->objectName()))
        visited << widget->objectName();
      widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(visited, c.expected);
    QSettings(SettingsStore::kOrganization, SettingsStore::kApplication).remove(w.name);
  }
}

}  // namespace
}  // namespace nalogar
