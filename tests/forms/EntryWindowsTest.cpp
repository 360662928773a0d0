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

}  // namespace
}  // namespace nalogar
