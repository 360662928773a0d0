// What every entry window shares through its frame.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <functional>
#include <memory>

#include "forms/ocr/Ocr1.h"
#include "forms/ocr/Ocr2.h"
#include "forms/ocr/Ocr3.h"
#include "forms/qr/Qr1.h"
#include "forms/qr/Qr3.h"
#include "platform/settings/SettingsStore.h"
#include "support/Controls.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDatabase.h"

namespace nalogar {
namespace {

struct Window {
  const char* name;
  std::function<std::unique_ptr<QDialog>()> make;
};

const Window kWindows[] = {
    {"AQr1", [] { return std::make_unique<TAQr1>(); }},
    {"AQr3", [] { return std::make_unique<TAQr3>(); }},
    {"AOcr1", [] { return std::make_unique<TAOcr1>(); }},
    {"AOcr2", [] { return std::make_unique<TAOcr2>(); }},
    {"AOcr3", [] { return std::make_unique<TAOcr3>(); }},
};

TEST(EntryWindows, EscapeKeepsEveryEntryWindowOnceSomethingIsTyped) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok());
  test::ScriptedPresenter messages;
  for (const Window& w : kWindows) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(testing::Message() << w.name << (typed ? " typed" : " untouched"));
      std::unique_ptr<QDialog> window = w.make();
      window->show();
      auto* name = test::Control<QLineEdit>(*window, "ePNaziv");
      ASSERT_TRUE(name);
      if (typed) QTest::keyClicks(name, "Ziga");
      QTest::keyClick(name, Qt::Key_Escape);
      EXPECT_EQ(window->isVisible(), typed);
      window->close();
      QSettings(SettingsStore::kOrganization, SettingsStore::kApplication).remove(w.name);
    }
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
