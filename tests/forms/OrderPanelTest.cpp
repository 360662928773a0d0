// The order panel every entry window is assembled from, in both variants.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>

#include "forms/common/OrderPanel.h"
#include "registers/RegisterStore.h"
#include "shell/OrderFields.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDatabase.h"

namespace nalogar {
namespace {

using C = PanelControl;

OrderPanelSpec Design(PanelVariant variant, const QString& suffix) {
  OrderPanelSpec design;
  design.variant = variant;
  design.suffix = suffix;
  return design;
}

// The shared OCR sample with an account of its own and the date switch off.
FormPart OcrPart() {
  FormPart part = test::FullOcrPart();
  part.order.prejemnik.iban = QStringLiteral("029220012345670 (Društvo)");
  part.datum = QDate(2026, 5, 4);
  part.tiskajDatum = false;
  return part;
}

// An OCR panel shown in a window of its own, active, with the register's
// accounts in its list, as an entry window has it.
struct ShownOcrPanel {
  ShownOcrPanel() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(panel.payerPanel());
    layout->addWidget(panel.recipientPanel());
    panel.LoadAccounts();
    window.show();
    window.activateWindow();
  }
  bool Active() { return QTest::qWaitForWindowActive(&window); }
  QComboBox* Accounts() { return static_cast<QComboBox*>(panel.Control(C::RecipientIban)); }

  QDialog window;
  OrderPanel panel{&window, Design(PanelVariant::Ocr, "")};
};

TEST(OrderPanel, ControlsCarryTheirSystemNames) {
  struct Case {
    PanelVariant variant;
    const char* suffix;
    QHash<C, QString> names;
    QStringList expected;
  };
  const Case cases[] = {
      {PanelVariant::Qr, "", {}, {"ePIBAN", "ePRef1", "dtRok", "cRok", "ePrIBAN", "sbIzberiP"}},
      {PanelVariant::Qr, "3", {}, {"ePIBAN3", "ePRef13", "dtRok3", "cRok3", "ePrIBAN3"}},
      {PanelVariant::Ocr, "", {}, {"ePIBAN", "dtDatum", "cDatum1", "cbIBAN", "eBIC", "cIzjava"}},
      {PanelVariant::Ocr,
       "2",
       {{C::PayerRef1, "ePREF12"}, {C::PayerRef2, "ePREF22"}},
       {"ePREF12", "ePREF22", "cDatum2", "cbIBAN2", "eBIC2", "ePrRef12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.join(' ').toStdString());
    QDialog window;
    OrderPanelSpec design = Design(c.variant, QString::fromLatin1(c.suffix));
    design.names = c.names;
    OrderPanel panel(&window, design);
    for (const QString& name : c.expected)
      EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name.toStdString();
    // Every control of the tab order exists: none is missing in either variant.
    for (QWidget* control : panel.TabOrder()) EXPECT_NE(control, nullptr);
  }
}

TEST(OrderPanel, APartWrittenByTheProgramReadsBackWhole) {
  QDialog window;
  OrderPanel qr(&window, Design(PanelVariant::Qr, ""));
  const FormPart order(test::FullOrder());
  qr.SetPart(order);
  EXPECT_EQ(qr.Part(), order);

  OrderPanel ocr(&window, Design(PanelVariant::Ocr, "2"));
  const FormPart part = OcrPart();
  ocr.SetPart(part);
  FormPart read = ocr.Part();
  // The OCR panel has no deadline: the order's own stays as a new one has it.
  read.order.rok = part.order.rok;
  read.order.tiskajRok = part.order.tiskajRok;
  EXPECT_EQ(read, part);
}

TEST(OrderPanel, CopyTakesTheListEntryOrTheTypedText) {
  QDialog window;
  OrderPanel from(&window, Design(PanelVariant::Qr, ""));
  OrderPanel to(&window, Design(PanelVariant::Qr, "2"));
  auto* source = static_cast<QComboBox*>(from.Control(C::Koda));
  auto* target = static_cast<QComboBox*>(to.Control(C::Koda));
  source->setCurrentIndex(3);
  to.CopyFrom(from);
  EXPECT_EQ(target->currentIndex(), 3);
  EXPECT_EQ(to.Part(), from.Part());
  source->setCurrentText(QStringLiteral("OTHR"));  // as the payer picker leaves it
  to.CopyFrom(from);
  EXPECT_EQ(target->currentText(), QStringLiteral("OTHR"));
}

TEST(OrderPanel, OcrAccountsListAndChoosingOneFillsTheRecipient) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok()) << database.error().toStdString();
  AccountEntry account;
  account.iban = QStringLiteral("012340123456789");
  account.naziv = QStringLiteral("Moje podjetje");
  account.naslov = QStringLiteral("Cesta 1");
  account.kraj = QStringLiteral("1000 Ljubljana");
  ASSERT_FALSE(InsertAccount(database.db(), account));
  QDialog window;
  OrderPanel panel(&window, Design(PanelVariant::Ocr, ""));
  panel.LoadAccounts();
  auto* list = static_cast<QComboBox*>(panel.Control(C::RecipientIban));
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->itemText(0), QStringLiteral("012340123456789 (Moje podjetje)"));
  list->setCurrentIndex(0);
  emit list->activated(0);
  EXPECT_EQ(panel.Part().order.prejemnik.naziv, QStringLiteral("Moje podjetje"));
  EXPECT_EQ(panel.Part().order.prejemnik.kraj, QStringLiteral("1000 Ljubljana"));
}

// Typing an account, Tab or not, never overwrites what was typed for the
// recipient and is never completed to an account the user did not choose;
// only a choice from a list fills the recipient, and then the account's
// digits stand in view.
TEST(OrderPanel, OnlyAChoiceFromTheAccountsListFillsTheRecipient) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok()) << database.error().toStdString();
  AccountEntry society;
  society.iban = QStringLiteral("029220012345670");
  society.naziv = QStringLiteral(u"Društvo za varstvo ptic in narave Slovenije");
  society.naslov = QStringLiteral("Tobačna ulica 5");
  society.kraj = QStringLiteral("1000 Ljubljana");
  society.bic = QStringLiteral("LJBASI2X");
  AccountEntry other;
  other.iban = QStringLiteral("020100000000001");
  other.naziv = QStringLiteral("Drugo");
  for (const AccountEntry& account : {society, other})
    ASSERT_FALSE(InsertAccount(database.db(), account));
  // The register keeps no BIC; an older one may have.
  QSqlQuery bic(database.db());
  ASSERT_TRUE(bic.prepare(QStringLiteral("update racuni set bic=:bic where iban=:iban")));
  bic.bindValue(QStringLiteral(":bic"), society.bic);
  bic.bindValue(QStringLiteral(":iban"), society.iban);
  ASSERT_TRUE(bic.exec());
  ShownOcrPanel shown;
  ASSERT_TRUE(shown.Active());
  OrderPanel& panel = shown.panel;
  QComboBox* list = shown.Accounts();
  QLineEdit* edit = list->lineEdit();
  // Keys go where a user's would: to the list typing opened, if it is up.
  const auto press = [](int key) {
    QWidget* to = QApplication::activePopupWidget();
    QTest::keyClick(to ? to : QApplication::focusWidget(), Qt::Key(key));
  };
  const auto recipient = [&] {
    const FormPart part = panel.Part();
    return QStringList{part.order.prejemnik.naziv, part.order.prejemnik.naslov,
                       part.order.prejemnik.kraj, part.bic};
  };
  const QStringList typed = {QStringLiteral(u"Ročno vpisan"), QStringLiteral("Pot 1"),
                             QStringLiteral("2000 Maribor"), QStringLiteral("BAKOSI2X")};
  static_cast<QLineEdit*>(panel.Control(C::RecipientNaziv))->setText(typed[0]);
  static_cast<QLineEdit*>(panel.Control(C::RecipientUlica))->setText(typed[1]);
  static_cast<QLineEdit*>(panel.Control(C::RecipientKraj))->setText(typed[2]);
  static_cast<QLineEdit*>(panel.Control(C::Bic))->setText(typed[3]);

  for (const QString& account : {society.iban, QStringLiteral("0201"), society.iban.left(14)}) {
    SCOPED_TRACE(account.toStdString());
    list->setFocus();
    edit->clear();
    QTest::keyClicks(edit, account);
    press(Qt::Key_Tab);
    EXPECT_EQ(list->currentText(), account);
    EXPECT_EQ(recipient(), typed);
  }

  // The list typing offers: the first account it shows, taken with Enter.
  list->setFocus();
  edit->clear();
  QTest::keyClicks(edit, QStringLiteral("0292"));
  ASSERT_TRUE(QApplication::activePopupWidget());
  press(Qt::Key_Down);
  press(Qt::Key_Return);
  EXPECT_EQ(recipient(), (QStringList{society.naziv, society.naslov, society.kraj, society.bic}));
  QCoreApplication::processEvents();
  EXPECT_EQ(list->currentText(), society.iban + QStringLiteral(" (") + society.naziv + ')');
  EXPECT_GT(edit->fontMetrics().horizontalAdvance(list->currentText()), edit->width());
  // The first digit stands at the field's left edge.
  EXPECT_EQ(edit->cursorPositionAt(QPoint(edit->contentsRect().left() + 3, edit->height() / 2)), 0);
}

// Both lists of accounts, the one under the field and the one typing
// offers, are wide enough for a whole entry: number and holder.
TEST(OrderPanel, TheAccountListsShowWholeEntries) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok()) << database.error().toStdString();
  AccountEntry account;
  account.iban = QStringLiteral("029220012345670");
  account.naziv = QStringLiteral(u"Društvo za varstvo ptic in narave Slovenije");
  ASSERT_FALSE(InsertAccount(database.db(), account));
  ShownOcrPanel shown;
  ASSERT_TRUE(shown.Active());
  QComboBox* list = shown.Accounts();
  const auto whole = [](const QAbstractItemView* view) {
    return view->viewport()->width() >= view->sizeHintForColumn(0);
  };
  list->showPopup();
  EXPECT_TRUE(whole(list->view())) << list->view()->viewport()->width();
  list->hidePopup();
  list->setFocus();
  QTest::keyClicks(list->lineEdit(), QStringLiteral("0292"));
  QAbstractItemView* offered = list->completer()->popup();
  ASSERT_TRUE(offered->isVisible());
  EXPECT_TRUE(whole(offered)) << offered->viewport()->width();
}

TEST(OrderPanel, SavingAPayerTakesTheAmountOnlyOnTheQrForms) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok());
  test::ScriptedPresenter messages;
  QDialog window;
  OrderPanel qr(&window, Design(PanelVariant::Qr, ""));
  OrderPanel ocr(&window, Design(PanelVariant::Ocr, "3"));
  qr.SetPart(FormPart(test::FullOrder()));
  ocr.SetPart(OcrPart());
  qr.SavePayer();
  ocr.SavePayer();
  const EntryList<PayerEntry> payers = LoadPayers(database.db());
  ASSERT_EQ(payers.rows.size(), 2);
  EXPECT_TRUE(payers.rows[0].hasZnesek);
  EXPECT_EQ(payers.rows[0].znesek, Money::FromCents(123456));
  EXPECT_FALSE(payers.rows[1].hasZnesek);
  EXPECT_EQ(payers.rows[1].kodanamena, QStringLiteral("gdsv"));  // as typed, four characters
  EXPECT_EQ(messages.texts().count(u"Podatki plačnika shranjeni."_qs), 2);
}

TEST(OrderPanel, FieldsTheChecksDoubtAreMarkedNeverRefused) {
  const QString wrongDigit = QStringLiteral(
      u"Kontrolni cifri računa se ne ujemata z ostalimi: preverite, ali je katera cifra "
      u"napačna ali sta dve zamenjani.");
  QDialog window;
  OrderPanel panel(&window, Design(PanelVariant::Qr, ""));
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* iban = static_cast<OrderField*>(panel.Control(C::RecipientIban));
  const QString hint = iban->toolTip();

  // While the user types, a number half typed is no mistake yet.
  iban->setFocus();
  QTest::keyClicks(iban, QStringLiteral("029220012345671"));
  EXPECT_TRUE(iban->warning().isEmpty());
  // Leaving the field marks it, keeps the text and lets the order be read.
  panel.Control(C::RecipientNaziv)->setFocus();
  EXPECT_EQ(iban->warning(), wrongDigit);
  EXPECT_EQ(iban->toolTip(), wrongDigit);
  EXPECT_TRUE(iban->styleSheet().contains(QStringLiteral("background-color")));
  EXPECT_TRUE(iban->problem().isEmpty());
  EXPECT_EQ(panel.Part().order.prejemnik.iban, QStringLiteral("029220012345671"));
  // Mending it while typing clears the mark at once, and the hint comes back.
  iban->setFocus();
  QTest::keyClick(iban, Qt::Key_Backspace);
  QTest::keyClicks(iban, QStringLiteral("0"));
  EXPECT_TRUE(iban->warning().isEmpty());
  EXPECT_EQ(iban->toolTip(), hint);
  EXPECT_TRUE(iban->styleSheet().isEmpty());

  // What the program writes is checked at once; letters only where a symbol
  // carries them.
  FormPart part(test::FullOrder());
  part.order.prejemnik.ref2 = QStringLiteral("2024005");
  part.order.namen = QStringLiteral(u"Иван");
  panel.Control(C::RecipientNaziv)->setFocus();
  panel.SetPart(part);
  EXPECT_TRUE(FieldWarningOf(panel.Control(C::RecipientRef2)).startsWith(u"Zadnja cifra"_qs));
  EXPECT_TRUE(FieldWarningOf(panel.Control(C::Namen)).startsWith(u"Znakov »Иван«"_qs));
  EXPECT_TRUE(FieldWarningOf(panel.Control(C::RecipientIban)).isEmpty());

  OrderPanel ocr(&window, Design(PanelVariant::Ocr, "2"));
  FormPart ocrPart = OcrPart();
  ocrPart.order.prejemnik.iban = QStringLiteral(u"029220012345671 (Društvo)");
  ocrPart.order.namen = QStringLiteral(u"Иван");
  ocr.SetPart(ocrPart);
  EXPECT_EQ(FieldWarningOf(ocr.Control(C::RecipientIban)), wrongDigit);
  EXPECT_TRUE(FieldWarningOf(ocr.Control(C::Namen)).isEmpty());
  static_cast<QComboBox*>(ocr.Control(C::RecipientIban))
      ->setCurrentText(QStringLiteral(u"029220012345670 (Društvo)"));
  EXPECT_TRUE(FieldWarningOf(ocr.Control(C::RecipientIban)).isEmpty());
}

}  // namespace
}  // namespace nalogar
