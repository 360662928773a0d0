// The order panel every entry window is assembled from, in both variants.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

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
