/*
 * Tests the accounts register window TARacuni, account selection through PickAccount, and the
 * TANovRacun dialog that adds or edits one account. The fixture opens the window over a test
 * database. For each edit dialog it records the caption in m_captions and the starting entry in
 * m_initials, and returns the next entry queued in m_answers; with nothing queued the dialog
 * counts as cancelled. Confirmation questions are answered by the yes/no values queued on
 * m_presenter, which also keeps their texts. Stored() reads back what the database holds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "RegistersFixture.h"
#include "registers/NovRacun.h"
#include "registers/Racuni.h"
#include "registers/RegisterStore.h"

namespace nalogar {
namespace {

using test::Click;
using test::ScriptedPresenter;

using AccountsRegister = test::RegisterFixture<TARacuni, AccountEntry>;

// With no rows, edit and both deletes open no dialog and ask nothing, while add still works.
TEST_F(AccountsRegister, EmptyListRefusesEditAndDeletesButAdds) {
  auto window = Open();
  window->sbUrediClick();
  window->sbZbrisiClick();
  window->sbZbrisiVseClick();
  EXPECT_TRUE(m_captions.isEmpty());
  EXPECT_TRUE(m_presenter.shown().isEmpty());

  m_answers << test::SampleAccount(u"Moje podjetje d.o.o."_qs);
  window->sbDodajClick();
  EXPECT_EQ(m_captions, QStringList{u"Dodaj račun"_qs});
  ASSERT_EQ(Stored().size(), 1);
  EXPECT_EQ(Stored().at(0).naziv, u"Moje podjetje d.o.o."_qs);
  EXPECT_EQ(Stored().at(0).bic, "");
  // After adding, the new row becomes the current entry.
  EXPECT_EQ(window->CurrentEntry(), Stored().at(0));
}

TEST_F(AccountsRegister, EditKeepsTheBicAndCancelChangesNothing) {
  test::AddAccount(test::SampleAccount("Prvi"));
  test::AddAccount(test::SampleAccount("Drugi"));
  QSqlQuery setBic(Database());
  ASSERT_TRUE(setBic.exec("update racuni set bic='LJBASI2X'"));
  auto window = Open();
  auto* grid = window->findChild<QTableView*>();
  const QList<AccountEntry> before = Stored();

  grid->setCurrentIndex(grid->model()->index(1, 0));
  // No answer is queued, so the dialog is cancelled.
  window->sbUrediClick();  // cancelled
  EXPECT_EQ(m_initials.last(), before.at(1));
  EXPECT_EQ(Stored(), before);
  // After a cancelled edit the current entry is the first row again, not the one that was
  // selected.
  EXPECT_EQ(window->CurrentEntry(), before.at(0));

  AccountEntry changed = before.at(1);
  changed.naziv = u"Drugi Šef"_qs;
  changed.bic = "";  // the dialog does not hold it
  m_answers << changed;
  grid->setCurrentIndex(grid->model()->index(1, 0));
  // The dialog returns an empty bic, yet the stored bic is kept, because edit leaves the bic as it
  // is stored.
  window->sbUrediClick();
  EXPECT_EQ(m_captions.last(), u"Uredi račun"_qs);
  EXPECT_EQ(Stored().at(1).naziv, u"Drugi Šef"_qs);
  EXPECT_EQ(Stored().at(1).bic, "LJBASI2X");
  EXPECT_EQ(Stored().at(0), before.at(0));
}

TEST_F(AccountsRegister, DeleteAndDeleteAllAskFirst) {
  test::AddAccount(test::SampleAccount("Prvi"));
  test::AddAccount(test::SampleAccount("Drugi"));
  auto window = Open();

  // A "no" first: the single delete asks once and keeps both rows. The "yes" that follows deletes
  // the current row, the first one.
  m_presenter.Answer(false);
  window->sbZbrisiClick();
  EXPECT_EQ(m_presenter.texts(), QStringList{u"Zbrišem označen račun?"_qs});
  EXPECT_EQ(Stored().size(), 2);
  m_presenter.Answer(true);
  window->sbZbrisiClick();
  ASSERT_EQ(Stored().size(), 1);
  EXPECT_EQ(Stored().at(0).naziv, "Drugi");

  m_presenter.clear();
  // Delete-all asks twice. A yes followed by a no stops it, and only two yes answers empty both
  // the table and the window's list.
  m_presenter.Answer(true);
  m_presenter.Answer(false);
  window->sbZbrisiVseClick();
  EXPECT_EQ(m_presenter.texts(),
            (QStringList{u"Zbrišem VSE račune / prejemnike?"_qs,
                         u"Resnično želite izbrisati VSE RAČUNE na seznamu?"_qs}));
  EXPECT_EQ(Stored().size(), 1);
  m_presenter.Answer(true);
  m_presenter.Answer(true);
  window->sbZbrisiVseClick();
  EXPECT_TRUE(Stored().isEmpty());
  EXPECT_TRUE(window->List().isEmpty());
}

TEST_F(AccountsRegister, IzberiTakesThePlaceOfZapriInSelectionMode) {
  auto window = Open();
  auto* zapri = window->findChild<QPushButton*>("sbZapri");
  auto* izberi = window->findChild<QPushButton*>("sbIzberi");
  ASSERT_TRUE(zapri && izberi);
  EXPECT_FALSE(zapri->isHidden());
  EXPECT_TRUE(izberi->isHidden());
  // In selection mode, Izberi replaces Zapri.
  window->SetIzbira(true);
  EXPECT_TRUE(zapri->isHidden());
  EXPECT_FALSE(izberi->isHidden());
}

std::optional<AccountEntry> PickWith(const std::function<void(TARacuni*)>& act) {
  // PickAccount runs the window modally and returns only when it closes, so the action is queued
  // to run once the modal loop starts and finds the window as the active modal widget.
  QTimer::singleShot(0, [act] {
    auto* window = qobject_cast<TARacuni*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    act(window);
  });
  return PickAccount(nullptr);
}

TEST_F(AccountsRegister, PickAccountReturnsTheChosenRowOrNothing) {
  test::AddAccount(test::SampleAccount("Prvi"));
  test::AddAccount(test::SampleAccount("Drugi"));
  const auto chosen = PickWith([](TARacuni* w) {
    auto* grid = w->findChild<QTableView*>();
    grid->setCurrentIndex(grid->model()->index(1, 0));
    Click(w, "sbIzberi");
  });
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, Stored().at(1));

  // Closing without choosing returns no value.
  EXPECT_FALSE(PickWith([](TARacuni* w) { w->close(); }).has_value());

  ASSERT_FALSE(DeleteAllAccounts(Database()));
  // Choosing from an empty list still returns a value: a default AccountEntry.
  const auto empty = PickWith([](TARacuni* w) { Click(w, "sbIzberi"); });
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, AccountEntry{});
}

TEST_F(AccountsRegister, EnterInTheGridPicksTheCurrentRow) {
  test::AddAccount(test::SampleAccount("Prvi"));
  test::AddAccount(test::SampleAccount("Drugi"));
  const auto chosen = PickWith([](TARacuni* w) {
    auto* grid = w->findChild<QTableView*>();
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_Enter);
    // If Enter did not close the window, rejecting it ends the modal loop, so the test fails on
    // the name check instead of hanging.
    if (w->isVisible()) w->reject();
  });
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->naziv, "Drugi");
}

// An own account is the recipient of every order made to it: it must be a
// whole account whose check digits agree.
TEST(AccountDialog, PotrdiRefusesAnythingButAWholeValidAccountAndKeepsTheBic) {
  ScriptedPresenter presenter;
  TANovRacun dialog;
  EXPECT_EQ(dialog.windowTitle(), u"Dodaj račun"_qs);
  AccountEntry account = test::SampleAccount("Prvi");
  // id and bic are not shown in the dialog; the accepted Entry() must still carry them.
  account.id = 5;
  account.bic = "BAKOSI2X";
  dialog.SetEntry(account);
  // The inputs are five digits, nothing, and fifteen digits whose check digits disagree; each is
  // refused with one message.
  for (const char* refused : {"12345", "", "056000000099998"}) {
    dialog.findChild<QLineEdit*>("eIBAN")->setText(QString::fromLatin1(refused));
    Click(&dialog, "sbPotrdi");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
  }
  ASSERT_EQ(presenter.texts().size(), 3);
  EXPECT_EQ(presenter.texts()[0], u"Račun ima 5 cifer, pravilen jih ima 15."_qs);
  EXPECT_EQ(presenter.texts()[1], u"Vpišite številko računa: 15 cifer, s SI56 ali brez."_qs);
  EXPECT_TRUE(presenter.texts()[2].startsWith(u"Kontrolni cifri računa"_qs));

  // The "SI56" prefix and spaces are accepted, and the account is stored as the 15 digits alone.
  dialog.findChild<QLineEdit*>("eIBAN")->setText("SI56 0292 2001 2345 670");
  // The column's size holds for typing and pasting; a value the program
  // sets is not cut.
  QLineEdit* kraj = dialog.findChild<QLineEdit*>("eKraj");
  kraj->clear();
  QApplication::clipboard()->setText(QString(70, u'ž'));
  // Pasting 70 letters is cut to the column's 50.
  QTest::keyClick(kraj, Qt::Key_V, Qt::ControlModifier);
  Click(&dialog, "sbPotrdi");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  account.iban = "029220012345670";
  account.kraj = QString(50, u'ž');
  EXPECT_EQ(dialog.Entry(), account);
}

}  // namespace
}  // namespace nalogar
