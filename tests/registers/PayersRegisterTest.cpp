/*
 * Tests the payers register window (TAPlacniki) and its add and edit dialog (TANovPlacnik) against
 * a test database. The register tests go through RegisterFixture, which opens the window with
 * Open() and reads the stored rows back with Stored(). It also records each dialog's caption and
 * initial entry, and takes the dialog's results from the queued m_answers. ScriptedPresenter
 * records every message box and gives the queued yes or no answers in order. The PayerDialog tests
 * drive the real dialog directly, field by field, to check what it accepts, refuses and returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "RegistersFixture.h"
#include "platform/DataFolder.h"
#include "platform/db/Database.h"
#include "registers/NovPlacnik.h"
#include "registers/Placniki.h"
#include "registers/RegisterStore.h"
#include "shell/OrderFields.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using test::Click;
using test::ScriptedPresenter;

using PayersRegister = test::RegisterFixture<TAPlacniki, PayerEntry>;

// With no rows, the current entry is an empty PayerEntry, and edit and both deletes do nothing: no
// dialog opens and no message is shown. Adding still works, and the new row becomes current with
// the id the database gave it.
TEST_F(PayersRegister, EmptyListRefusesEditAndDeletesButAdds) {
  auto window = Open();
  EXPECT_EQ(window->CurrentEntry(), PayerEntry{});
  window->sbUrediClick();
  window->sbZbrisiClick();
  window->sbZbrisiVseClick();
  EXPECT_TRUE(m_captions.isEmpty());
  EXPECT_TRUE(m_presenter.shown().isEmpty());

  // One queued answer is what one dialog confirms; with none queued the dialog counts as
  // cancelled.
  m_answers << test::SamplePayers().at(0);
  window->sbDodajClick();
  EXPECT_EQ(m_captions, QStringList{u"Dodaj plačnika"_qs});
  ASSERT_EQ(window->List().size(), 1);
  EXPECT_EQ(test::WithoutIds(window->List()), QList{test::SamplePayers().at(0)});
  EXPECT_GT(window->CurrentEntry().id, 0);
}

// Whether the dialog was confirmed or cancelled, the list is reloaded and row 0 becomes current,
// even though another row was selected before.
TEST_F(PayersRegister, AddAndEditReloadAndMakeTheFirstRowCurrentAlsoWhenCancelled) {
  test::AddPayers(test::SamplePayers());
  auto window = Open();
  auto* grid = window->findChild<QTableView*>("JvDBGridPlacniki");
  ASSERT_NE(grid, nullptr);
  const QList<PayerEntry> before = Stored();

  grid->setCurrentIndex(grid->model()->index(2, 0));
  // Nothing is queued, so the dialog is cancelled: nothing is stored, yet the current row still
  // moves to row 0.
  window->sbDodajClick();  // cancelled
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(window->CurrentEntry(), before.at(0));

  grid->setCurrentIndex(grid->model()->index(1, 0));
  window->sbUrediClick();  // cancelled
  EXPECT_EQ(m_captions.last(), u"Uredi plačnika"_qs);
  // The edit dialog starts from the selected row's stored values.
  EXPECT_EQ(m_initials.last(), before.at(1));
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(window->CurrentEntry(), before.at(0));

  PayerEntry changed = before.at(1);
  changed.naziv = u"Špela Žagar"_qs;
  changed.hasZnesek = false;
  changed.znesek = Money();
  // The update goes to the grid's current row, so the id of 999 is replaced by the row's own id in
  // the expected list.
  changed.id = 999;  // the dialog's id does not choose the row
  m_answers << changed;
  grid->setCurrentIndex(grid->model()->index(1, 0));
  window->sbUrediClick();
  QList<PayerEntry> expected = before;
  changed.id = before.at(1).id;
  expected[1] = changed;
  EXPECT_EQ(Stored(), expected);
  EXPECT_EQ(window->List(), expected);
  EXPECT_EQ(window->CurrentEntry(), expected.at(0));
}

// A file open for reading only: "Potrdi" says why the payer cannot be stored
// and where the file is, and the dialog stays with what was typed.
TEST_F(PayersRegister, AStoreThatFailsKeepsTheDialogOpenWithWhatWasTyped) {
  // The log must exist, because the engine's "readonly" reason is looked for there further down.
  EnsureDataFolder();  // for the log
  // The assertions read a false result from OpenDatabase as success, so the test database is now
  // open read-only.
  ASSERT_FALSE(OpenDatabase(m_db.path(), OpenMode::ReadOnly));
  // Built directly rather than through Open(), so adding shows the window's real dialog instead of
  // the scripted answers.
  TAPlacniki window;  // with its own add dialog
  bool openAfterPotrdi = false;
  QStringList typed;
  // A zero timer runs once the modal add dialog has entered its event loop. It types an account
  // and a name, presses Potrdi, then records whether the dialog stayed open and what its fields
  // still hold.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TANovPlacnik*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    dialog->findChild<QLineEdit*>("eIBAN")->setText("056000000012345");
    dialog->findChild<QLineEdit*>("eNaziv")->setText(u"Jana Šuštar"_qs);
    Click(dialog, "sbPotrdi");
    openAfterPotrdi = dialog->isVisible();
    typed = {dialog->findChild<QLineEdit*>("eIBAN")->text(),
             dialog->findChild<QLineEdit*>("eNaziv")->text()};
    // Rejecting ends the modal loop; without it sbDodajClick would not return.
    dialog->reject();
  });
  window.sbDodajClick();
  EXPECT_TRUE(openAfterPotrdi);
  EXPECT_EQ(typed, QStringList({"056000000012345", u"Jana Šuštar"_qs}));
  ASSERT_EQ(m_presenter.shown().size(), 1);
  EXPECT_EQ(m_presenter.shown()[0].kind, DialogKind::Error);
  // The message names the cause and the file's native path; the engine's own words appear only in
  // the log.
  EXPECT_EQ(m_presenter.texts()[0].toStdString(),
            (u"Datoteke s podatki ni mogoče spreminjati, ker je odprta samo za branje.\n"_qs +
             QDir::toNativeSeparators(m_db.path()))
                .toStdString());
  EXPECT_TRUE(QString::fromLocal8Bit(test::ReadBytes(LogFilePath())).contains("readonly"));
  EXPECT_TRUE(Stored().isEmpty());
}

// The question quotes the current row's name, address and place. With no row picked, that is row
// 0, so a yes removes exactly before.at(0).
TEST_F(PayersRegister, DeleteAsksWithTheNameAndDeletesOnlyOnYes) {
  test::AddPayers(test::SamplePayers());
  auto window = Open();
  const QList<PayerEntry> before = Stored();

  // Answers are used in order: this first "no" leaves everything stored.
  m_presenter.Answer(false);
  window->sbZbrisiClick();
  ASSERT_EQ(m_presenter.texts().size(), 1);
  EXPECT_EQ(
      m_presenter.texts().at(0),
      u"Zbrišem označenega plačnika?\n\n(Čebelarstvo Šuštar, Žabja ulica 3, 1000 Ljubljana)"_qs);
  EXPECT_EQ(m_presenter.shown().at(0).kind, DialogKind::Confirmation);
  EXPECT_EQ(Stored(), before);

  m_presenter.Answer(true);
  window->sbZbrisiClick();
  EXPECT_EQ(Stored(), before.mid(1));
  EXPECT_EQ(window->List(), before.mid(1));
}

// Deleting everything takes two yes answers in a row. A "no" to the first question stops there, so
// the second question is never asked.
TEST_F(PayersRegister, DeleteAllNeedsBothQuestionsAnsweredYes) {
  test::AddPayers(test::SamplePayers());
  auto window = Open();

  m_presenter.Answer(true);
  m_presenter.Answer(false);
  window->sbZbrisiVseClick();
  EXPECT_EQ(m_presenter.texts(),
            (QStringList{u"Zbrišem VSE plačnike?"_qs,
                         u"Resnično želite izbrisati VSE PLAČNIKE na seznamu?"_qs}));
  EXPECT_EQ(Stored().size(), 3);

  m_presenter.clear();
  m_presenter.Answer(false);
  window->sbZbrisiVseClick();
  EXPECT_EQ(m_presenter.texts().size(), 1);  // the second question is not asked
  EXPECT_EQ(Stored().size(), 3);

  m_presenter.Answer(true);
  m_presenter.Answer(true);
  window->sbZbrisiVseClick();
  EXPECT_TRUE(Stored().isEmpty());
  EXPECT_TRUE(window->List().isEmpty());
}

// Selection mode hides nothing from the grid: the Delete key still asks and deletes (3 rows become
// 2), and the context menu keeps its actions, with the separator read as an empty text.
TEST_F(PayersRegister, DeleteKeyAndContextMenuWorkAlsoInSelectionMode) {
  test::AddPayers(test::SamplePayers());
  auto window = Open();
  window->SetIzbira(true);
  window->show();
  auto* grid = window->findChild<QTableView*>("JvDBGridPlacniki");
  grid->setFocus();
  m_presenter.Answer(true);
  QTest::keyClick(grid, Qt::Key_Delete);
  EXPECT_EQ(Stored().size(), 2);

  const QStringList menu = [&] {
    QStringList texts;
    for (QAction* action : grid->actions()) texts << action->text();
    return texts;
  }();
  EXPECT_EQ(menu, (QStringList{u"Dodaj novega plačnika"_qs, u"Uredi tega plačnika"_qs, "",
                               u"Zbriši tega plačnika"_qs}));
  // Action 1 is the edit entry. No answer is queued, so the dialog is cancelled, but its caption
  // is still recorded.
  grid->actions().at(1)->trigger();
  EXPECT_EQ(m_captions, QStringList{u"Uredi plačnika"_qs});
}

// Outside selection mode, a double click opens the edit dialog and the window stays open. In
// selection mode it accepts the window with row 1 current and opens no second dialog.
TEST_F(PayersRegister, DoubleClickEditsOutsideSelectionModeAndPicksInIt) {
  test::AddPayers(test::SamplePayers());
  auto window = Open();
  window->show();
  auto* grid = window->findChild<QTableView*>("JvDBGridPlacniki");
  const QModelIndex second = grid->model()->index(1, 1);
  const QPoint at = grid->visualRect(second).center();
  // The single click makes row 1 current before the double click acts on it.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(m_captions, QStringList{u"Uredi plačnika"_qs});
  EXPECT_TRUE(window->isVisible());

  window->SetIzbira(true);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_EQ(window->CurrentEntry(), Stored().at(1));
  EXPECT_EQ(m_captions.size(), 1);
}

// sbIzberi stays hidden until SetIzbira(true).
TEST_F(PayersRegister, IzberiIsShownOnlyInSelectionMode) {
  auto window = Open();
  auto* izberi = window->findChild<QPushButton*>("sbIzberi");
  ASSERT_NE(izberi, nullptr);
  EXPECT_TRUE(izberi->isHidden());
  window->SetIzbira(true);
  EXPECT_FALSE(izberi->isHidden());
  // The batch window is not part of the registers; without it the button waits.
  EXPECT_FALSE(window->findChild<QPushButton*>("sbPaketno")->isEnabled());
}

// Amounts look the same on every screen whatever the system's number format.
TEST_F(PayersRegister, GridShowsTheColumnsAndAnEmptyCellForNoAmount) {
  // Each pass uses a new window under another default locale, yet the amounts keep the comma and
  // the euro sign. A payer with no amount shows an empty cell, not "0,00 €".
  test::AddPayers(test::SamplePayers());
  for (const QLocale& locale : {QLocale(QLocale::Slovenian, QLocale::Slovenia),
                                QLocale(QLocale::English, QLocale::UnitedStates)}) {
    QLocale::setDefault(locale);
    auto window = Open();
    const QAbstractItemModel* model = window->findChild<QTableView*>("JvDBGridPlacniki")->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
      titles << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"IBAN", "Naziv", "Naslov", "Kraj", "Koda namena", "Namen",
                                   "Koda ref", "Referenca", "Znesek"}));
    EXPECT_EQ(model->index(0, 8).data().toString(), u"12,50 €"_qs);
    EXPECT_EQ(model->index(1, 8).data().toString(), u"100,00 €"_qs);
    EXPECT_EQ(model->index(2, 8).data().toString(), "");
    EXPECT_EQ(model->index(0, 6).data().toString(), "SI12");
  }
  // Restores the default locale so later tests don't inherit the American one.
  QLocale::setDefault(QLocale::c());
}

// 100000000 cents is 1.000.000,00 €, the longest text this column is checked against here.
TEST_F(PayersRegister, TheAmountColumnShowsAMillionWhole) {
  QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia));
  PayerEntry rich = test::SamplePayers().at(0);
  rich.znesek = Money::FromCents(100000000);
  test::AddPayers({rich});
  auto window = Open();
  window->show();
  auto* grid = window->findChild<QTableView*>("JvDBGridPlacniki");
  EXPECT_EQ(grid->model()->index(0, 8).data().toString(), u"1.000.000,00 €"_qs);
  // What the grid's own drawing of the cell needs, its line included.
  QStyleOptionViewItem option;
  option.initFrom(grid);
  const int needed = grid->itemDelegate()->sizeHint(option, grid->model()->index(0, 8)).width();
  // The column needs the delegate's size hint plus one pixel for the grid line, so the text is not
  // elided.
  EXPECT_GE(grid->columnWidth(8), needed + 1);
  QLocale::setDefault(QLocale::c());
}

// Return accepts the window only in selection mode. In either mode the current row stays row 1,
// and without acceptance the result stays Rejected.
TEST_F(PayersRegister, EnterPicksTheCurrentRowOnlyInSelectionMode) {
  test::AddPayers(test::SamplePayers());
  for (const bool izbira : {false, true}) {
    auto window = Open();
    window->SetIzbira(izbira);
    window->show();
    auto* grid = window->findChild<QTableView*>("JvDBGridPlacniki");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(window->result(), izbira ? QDialog::Accepted : QDialog::Rejected) << izbira;
    EXPECT_EQ(window->CurrentEntry(), Stored().at(1)) << izbira;
  }
}

// The real picker, shown modally; the script acts on the modal window.
std::optional<PayerEntry> PickWith(const std::function<void(TAPlacniki*)>& act) {
  // The zero timer fires after PickPayer has shown its window modally, so activeModalWidget finds
  // it and the script acts on it.
  QTimer::singleShot(0, [act] {
    auto* window = qobject_cast<TAPlacniki*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    act(window);
  });
  // The result has no value when the window closes without a choice, as the close case below
  // shows.
  return PickPayer(nullptr);
}

// Row 2 is the sample payer without an amount; the picked entry still carries a znesek that reads
// as zero.
TEST_F(PayersRegister, PickPayerReturnsTheChosenRowOrNothing) {
  test::AddPayers(test::SamplePayers());
  const QList<PayerEntry> stored = Stored();

  const auto chosen = PickWith([](TAPlacniki* w) {
    auto* grid = w->findChild<QTableView*>("JvDBGridPlacniki");
    grid->setCurrentIndex(grid->model()->index(2, 0));
    EXPECT_FALSE(w->findChild<QPushButton*>("sbIzberi")->isHidden());
    Click(w, "sbIzberi");
  });
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, stored.at(2));
  EXPECT_TRUE(chosen->znesek.isZero());  // no amount reads as 0

  EXPECT_FALSE(PickWith([](TAPlacniki* w) { w->close(); }).has_value());
}

// On an empty list Izberi still returns a value, an empty entry, unlike closing, which returns
// nothing.
TEST_F(PayersRegister, IzberiOnAnEmptyListReturnsAnEmptyEntry) {
  const auto chosen = PickWith([](TAPlacniki* w) { Click(w, "sbIzberi"); });
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, PayerEntry{});
}

// The inner scope destroys the first window, which keeps the width it was closed with; the next
// Open() restores 333.
TEST_F(PayersRegister, ColumnWidthsAreKeptBetweenOpenings) {
  {
    auto window = Open();
    window->show();
    window->findChild<QTableView*>("JvDBGridPlacniki")->horizontalHeader()->resizeSection(2, 333);
    window->close();
  }
  auto window = Open();
  EXPECT_EQ(window->findChild<QTableView*>("JvDBGridPlacniki")->horizontalHeader()->sectionSize(2),
            333);
}

// The add and edit dialog itself.
class PayerDialog : public ::testing::Test {
 protected:
  // Looks up a field by object name; the result is null if no field has that name.
  QLineEdit* Edit(const char* name) { return m_dialog.findChild<QLineEdit*>(name); }

  ScriptedPresenter m_presenter;
  TANovPlacnik m_dialog;
};

// An empty account is accepted (a payer without one), and so is 15 digits with or without the SI56
// prefix. 14 digits, one digit and a foreign IBAN are refused with a warning.
TEST_F(PayerDialog, PotrdiRefusesWhatIsNotAFullAccount) {
  const struct {
    const char* iban;
    bool accepted;
  } cases[] = {{"", true},
               {"056000000012345", true},
               {"SI56056000000012345", true},  // as the CSV import may have stored it
               {"05600000001234", false},
               {"1", false},
               {"DE89370400440532013000", false}};
  for (const auto& c : cases) {
    m_presenter.clear();
    // Resets the result on each case, so that an earlier acceptance can't pass for this one.
    m_dialog.setResult(QDialog::Rejected);
    Edit("eIBAN")->setText(c.iban);
    Click(&m_dialog, "sbPotrdi");
    EXPECT_EQ(m_dialog.result() == QDialog::Accepted, c.accepted) << c.iban;
    if (!c.accepted) {
      ASSERT_EQ(m_presenter.shown().size(), 1);
      EXPECT_EQ(m_presenter.texts().at(0), u"IBAN številka mora imeti 15 cifer."_qs);
      EXPECT_EQ(m_presenter.shown().at(0).kind, DialogKind::Warning);
    }
  }
}

// A failed check digit puts a warning in the field and its tooltip, but Potrdi still accepts
// without a message. The second number passes the check, so the warning clears and the tooltip
// shows the input hint again.
TEST_F(PayerDialog, AnAccountWithAWrongCheckDigitIsMarkedYetStored) {
  auto* iban = static_cast<AccountField*>(Edit("eIBAN"));
  iban->setText(QStringLiteral("056000000012345"));
  EXPECT_TRUE(iban->warning().startsWith(u"Kontrolni cifri računa"_qs));
  EXPECT_EQ(iban->toolTip(), iban->warning());
  Click(&m_dialog, "sbPotrdi");
  EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(m_presenter.shown().isEmpty());
  iban->setText(QStringLiteral("056000000012333"));
  EXPECT_TRUE(iban->warning().isEmpty());
  EXPECT_EQ(iban->toolTip(), u"Vpišite 15 cifer IBANa (brez SI56)"_qs);
}

// Return from any line edit, or from the code combo's editor, accepts the dialog; Escape rejects
// it without a message.
TEST_F(PayerDialog, EnterConfirmsFromAnyFieldAndEscapeCancels) {
  m_dialog.show();
  for (const char* name : {"eNaziv", "eRef2", "veZnesek"}) {
    m_dialog.setResult(QDialog::Rejected);
    // Accepting hides the dialog, so it is shown again before each key press.
    m_dialog.show();
    QTest::keyClick(Edit(name), Qt::Key_Return);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted) << name;
  }
  auto* koda = m_dialog.findChild<QComboBox*>("cbKoda");
  m_dialog.setResult(QDialog::Rejected);
  m_dialog.show();
  koda->setFocus();
  QTest::keyClick(koda->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(m_dialog.result(), QDialog::Accepted) << "cbKoda";
  // Accepting with Return does not add the typed code as a new entry: the list stays at its 126
  // entries.
  EXPECT_EQ(koda->count(), 126);  // the typed text is not added to the list

  m_dialog.show();
  m_dialog.setResult(QDialog::Accepted);
  QTest::keyClick(Edit("eNaziv"), Qt::Key_Escape);
  EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(m_presenter.shown().isEmpty());
}

// Typing five characters more than a field's limit leaves exactly the limit. The account field
// also refuses letters, so "abc" changes nothing.
TEST_F(PayerDialog, FieldsTakeNoMoreThanTheirColumnsHold) {
  const struct {
    const char* name;
    int max;
  } cases[] = {{"eIBAN", 15},  {"eNaziv", 50}, {"eNaslov", 50}, {"eKraj", 50},
               {"eNamen", 50}, {"eRef1", 4},   {"eRef2", 30}};
  for (const auto& c : cases) {
    QLineEdit* edit = Edit(c.name);
    ASSERT_NE(edit, nullptr) << c.name;
    edit->setFocus();
    QTest::keyClicks(edit, QString(c.max + 5, u'7'));
    EXPECT_EQ(edit->text().size(), c.max) << c.name;
  }
  QTest::keyClicks(Edit("eIBAN"), "abc");
  EXPECT_EQ(Edit("eIBAN")->text(), QString(15, u'7'));
}

// The combo starts on PRCP. A typed code is taken as it stands, while the reference prefix is made
// upper case. "12,5" is read as FromUnits(125000), the value the CSV import stores for 12,5.
TEST_F(PayerDialog, EntryTakesTheCodesFourLettersCapitalReferenceAndAmount) {
  auto* koda = m_dialog.findChild<QComboBox*>("cbKoda");
  ASSERT_NE(koda, nullptr);
  EXPECT_EQ(koda->currentText(), u"PRCP - Plačilo izdatka"_qs);
  EXPECT_EQ(koda->count(), 126);
  EXPECT_EQ(koda->maxVisibleItems(), 25);

  Edit("eNaziv")->setText(u"Žiga Čuk"_qs);
  koda->setEditText(u"rent - Plačilo najemnine"_qs);
  QTest::keyClicks(Edit("eRef1"), "si12");
  Edit("eRef2")->setText("99");
  QTest::keyClicks(Edit("veZnesek"), "12,5");
  const PayerEntry entry = m_dialog.Entry();
  EXPECT_EQ(entry.naziv, u"Žiga Čuk"_qs);
  EXPECT_EQ(entry.kodanamena, "rent");  // not changed to capitals
  EXPECT_EQ(entry.ref1, "SI12");
  EXPECT_TRUE(entry.hasZnesek);
  EXPECT_EQ(entry.znesek, Money::FromUnits(125000));

  // A cleared amount means no amount at all (hasZnesek false), not zero.
  Edit("veZnesek")->clear();
  EXPECT_FALSE(m_dialog.Entry().hasZnesek);
}

// "1.234,56" as a Slovenian user writes it, pasted or typed, with the dots
// the dialog shows itself; an amount it cannot read keeps the dialog open.
TEST_F(PayerDialog, AmountIsReadWholeOrTheDialogSaysWhyNot) {
  // Grouped, ungrouped and with a trailing zero third decimal, all three read as 123456 cents.
  QLineEdit* amount = Edit("veZnesek");
  for (const char* typed : {"1.234,56", "1234,56", "1.234,560"}) {
    amount->clear();
    QTest::keyClicks(amount, typed);
    const PayerEntry entry = m_dialog.Entry();
    EXPECT_TRUE(entry.hasZnesek) << typed;
    EXPECT_EQ(entry.znesek, Money::FromCents(123456)) << typed;
  }
  // Once editing finishes, the field shows the amount in its grouped form.
  emit amount->editingFinished();
  EXPECT_EQ(amount->text(), "1.234,56");

  amount->clear();
  // "12.500" could mean 12,50 or 12.500,00, so Potrdi refuses it and the text stays as typed for
  // correcting.
  QTest::keyClicks(amount, "12.500");
  m_dialog.setResult(QDialog::Rejected);
  Click(&m_dialog, "sbPotrdi");
  EXPECT_NE(m_dialog.result(), QDialog::Accepted);
  ASSERT_EQ(m_presenter.shown().size(), 1);
  EXPECT_TRUE(m_presenter.texts().at(0).startsWith(u"Znesek \"12.500\" je dvoumen"_qs));
  EXPECT_EQ(amount->text(), "12.500");

  // An account with its prefix and blanks goes in as its digits.
  Edit("eIBAN")->clear();
  // The SI56 prefix and the blanks are dropped, leaving the 15 digits.
  QTest::keyClicks(Edit("eIBAN"), "SI56 0510 0801 0486 081");
  EXPECT_EQ(m_dialog.Entry().iban, "051008010486081");
}

// SetEntry followed by Entry gives the same entry back, stored id included, and the combo shows
// the stored code as its text.
TEST_F(PayerDialog, EditingShowsTheStoredValuesAndGivesThemBack) {
  for (const PayerEntry& payer : test::SamplePayers()) {
    PayerEntry stored = payer;
    stored.id = 42;
    m_dialog.SetEntry(stored);
    EXPECT_EQ(m_dialog.findChild<QComboBox*>("cbKoda")->currentText(), payer.kodanamena);
    EXPECT_EQ(m_dialog.Entry(), stored);
  }
}

}  // namespace
}  // namespace nalogar
