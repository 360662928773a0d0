#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <memory>

#include "platform/print/PrintOutput.h"
#include "shell/Application.h"

namespace nalogar {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { SetUpApplication(*qApp); }
};

TEST_F(ApplicationTest, CaptionsGetNothingAppended) {
  EXPECT_EQ(QApplication::applicationName(), "Nalogar");
  // A display name the program set would stay when the name changes, and the
  // platform would append it to every caption ("Potrditev — Nalogar").
  QApplication::setApplicationName("Proba");
  EXPECT_EQ(QApplication::applicationDisplayName(), "Proba");
  QApplication::setApplicationName("Nalogar");
}

TEST_F(ApplicationTest, ThePreviewsToolbarSpeaksSlovenian) {
  const report::Report sheet(QStringLiteral("Izpis"));
  report::FixedPageRun run(sheet);
  QStringList hints;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    for (QAction* action : dialog->findChild<QToolBar*>()->actions()) {
      if (!action->isSeparator() && !action->toolTip().isEmpty()) hints << action->toolTip();
    }
    dialog->reject();
  });
  report::ShowPreview(run);
  EXPECT_EQ(hints, (QStringList{u"Natisni"_qs, u"Shrani PDF"_qs, u"Prilagodi širini"_qs,
                                u"Prilagodi strani"_qs, u"Zmanjšaj"_qs, u"Povečaj"_qs,
                                u"Pokončno"_qs, u"Ležeče"_qs, u"Prva stran"_qs,
                                u"Predhodna stran"_qs, u"Naslednja stran"_qs, u"Zadnja stran"_qs,
                                u"Prikaži enojno stran"_qs, u"Prikaži dve strani"_qs,
                                u"Prikaži ogled vseh strani"_qs, u"Nastavitve strani"_qs}));
}

TEST_F(ApplicationTest, QtsTextsWithoutATranslationHaveTheProgramsOwn) {
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), u"V redu"_qs);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), u"Prekliči"_qs);
  QPlainTextEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList items;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) items << action->text().section('\t', 0, 0);
  }
  EXPECT_EQ(items, (QStringList{u"&Razveljavi"_qs, u"&Uveljavi"_qs, u"&Izreži"_qs, u"S&kopiraj"_qs,
                                u"Pri&lepi"_qs, u"Izbriši"_qs, u"Izberi vse"_qs}));
}

}  // namespace
}  // namespace nalogar
