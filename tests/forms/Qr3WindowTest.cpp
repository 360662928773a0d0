// The triple QR window: its three parts, copies, pickers, saving, settings,
// remembered choices and "Tiskaj!".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include "core/PurposeCodes.h"
#include "forms/FormsFeatures.h"
#include "forms/common/EntryWindow.h"
#include "forms/common/OrderPanel.h"
#include "platform/settings/SettingsKeys.h"
#include "platform/settings/SettingsStore.h"
#include "registers/Pickers.h"
#include "shell/Features.h"
#include "shell/Nastavitve.h"
#include "support/Controls.h"
#include "support/PdfFilePrintSink.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/StoredPrintKeys.h"
#include "support/TempDatabase.h"

namespace nalogar {
namespace {

using test::Click;
using test::Control;
using test::Text;

// One part of the triple QR window: its order and its print switch.
struct Qr3Part {
  PaymentOrder order;
  // The switch defaults to on, which matches the window's initial state of three checked switches.
  bool print = true;
};
using Qr3Parts = std::array<Qr3Part, 3>;

// The triple QR window, read and written part by part with the switches.
class TAQr3 : public EntryWindow {
 public:
  // The window is built from the "qr3" form description.
  TAQr3() : EntryWindow(Form("qr3")) {}
  // Each order comes from EntryWindow's held parts and is paired with the check state of that
  // part's switch; the first three held parts map to top, middle and bottom.
  Qr3Parts Parts() const {
    Qr3Parts parts;
    const std::vector<FormPart> held = EntryWindow::Parts();
    for (std::size_t i = 0; i < parts.size(); ++i)
      parts[i] = {held[i].order, PrintSwitch(int(i))->isChecked()};
    return parts;
  }
  // Each order goes in through its panel as a bare FormPart, and the switch is set afterwards, so
  // setting a part never overrides the switch value given here.
  void SetParts(const Qr3Parts& parts) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Panel(int(i)).SetPart(FormPart(parts[i].order));
      PrintSwitch(int(i))->setChecked(parts[i].print);
    }
  }
};

class Qr3WindowTest : public ::testing::Test {
 protected:
  // The injected picker and settings shower are cleared, and the "AQr3" settings group is removed,
  // so choices a window remembers on closing cannot carry into the next test.
  void TearDown() override {
    SetPayerPicker(nullptr);
    SetPrintSettingsShower(nullptr);
    QSettings(SettingsStore::kOrganization, SettingsStore::kApplication).remove("AQr3");
  }

  // Three different orders, so a part showing another part's values shows.
  static Qr3Parts Sample() {
    // The parts differ in amount (1000, 2000 and 3000 cents), deadline (10, 11 and 12 March 2025)
    // and marks (polog on for the top and bottom parts, dvig only on the middle one), and the
    // bottom part's switch is off.
    Qr3Parts parts;
    for (int i = 0; i < 3; ++i) {
      PaymentOrder& o = parts[std::size_t(i)].order;
      o = test::FullOrder();
      o.placnik.naziv = QStringLiteral(u"Plačnik %1").arg(i + 1);
      o.znesek = Money::FromCents(1000 * (i + 1));
      o.rok = QDate(2025, 3, 10 + i);
      o.polog = i != 1;
      o.dvig = i == 1;
    }
    parts[2].print = false;
    return parts;
  }

  test::ScriptedPresenter messages;
};

TEST_F(Qr3WindowTest, ThreePartsOnThreeTabsWithTheirOwnControlNames) {
  TAQr3 window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("A4 trojni UPN s QR kodo"));
  const auto* tabs = Control<QTabWidget>(window, "pcDel");
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->currentIndex(), 0);
  // The control names follow no single pattern per part, so tab object names, tab titles and the
  // control-to-tab table below are spelled out one by one.
  const char* names[] = {"tab1", "tabSrednji", "tab2"};
  const char* titles[] = {"Zgornji del", "Srednji del", "Spodnji del"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tabs->widget(i)->objectName(), QString::fromLatin1(names[i]));
    EXPECT_EQ(tabs->tabText(i), QString::fromLatin1(titles[i]));
  }
  // Each part's controls stand on its own tab.
  const struct {
    int tab;
    const char* control;
  } controls[] = {{0, "ePIBAN"},   {0, "ePRef1"},   {0, "sbKopirajSredina"}, {0, "sbKopirajDol"},
                  {1, "ePRef12"},  {1, "ePrRef22"}, {1, "cbPKoda2"},         {1, "sbKopirajDol2"},
                  {2, "ePRef13"},  {2, "dtRok3"},   {2, "sbIzberiP3"},       {2, "cNujno3"},
                  {2, "ePrIBAN3"}, {1, "cRok2"}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control);
    auto* control = Control<QWidget>(window, c.control);
    ASSERT_TRUE(control);
    EXPECT_TRUE(tabs->widget(c.tab)->isAncestorOf(control));
  }
  EXPECT_EQ(Control<QWidget>(window, "sbKopirajDol2")->toolTip(),
            u"Skopiraj vse podatke tega obrazca v spodnji del"_qs);
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda3")->maxVisibleItems(), 20);
  for (const char* name : {"cTiskaj1", "cTiskaj2", "cTiskaj3"})
    EXPECT_TRUE(Control<QCheckBox>(window, name)->isChecked()) << name;
  EXPECT_EQ(Control<QWidget>(window, "cTiskaj3")->toolTip(),
            u"Ali želite tiskati SPODNJI obrazec na UPN listu?"_qs);

  // This round trip checks that SetParts and Parts agree field by field, including the bottom
  // part's switch being off.
  window.SetParts(Sample());
  const Qr3Parts read = window.Parts();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read[i].order, Sample()[i].order) << i;
    EXPECT_EQ(read[i].print, Sample()[i].print) << i;
  }

  // HasFormWindows is checked right after the form features are registered.
  RegisterFormsFeatures();
  EXPECT_TRUE(HasFormWindows());
}

TEST_F(Qr3WindowTest, TypingIsHeldToTheLimitsButAPickedPayerStaysWhole) {
  TAQr3 window;
  window.show();
  const struct {
    const char* field;
    int limit;
  } limits[] = {{"ePNaziv2", 33}, {"ePNamen3", 42}, {"ePRef22", 21}, {"ePrRef2", 22}};
  for (const auto& l : limits) {
    auto* edit = Control<QLineEdit>(window, l.field);
    // Sixty typed characters are cut at each field's limit, for example 33 for the middle payer
    // name.
    QTest::keyClicks(edit, QString(60, QLatin1Char('a')));
    EXPECT_EQ(edit->text().size(), l.limit) << l.field;
  }

  PayerEntry payer;
  // The values are longer than the typing limits (50 characters against 33, and 30 against 21 for
  // ref2) to show that a pick is not cut.
  payer.naziv = QString(50, QLatin1Char('N'));
  payer.naslov = QString(50, QLatin1Char('S'));
  payer.namen = QString(50, QLatin1Char('P'));
  payer.ref2 = QString(30, QLatin1Char('9'));
  payer.kodanamena = QStringLiteral("OTHR");
  SetPayerPicker([&](QWidget*) { return std::optional<PayerEntry>(payer); });
  Control<QLineEdit>(window, "ePrNaziv2")->setText(QStringLiteral("Prejemnik"));
  // The middle part's picker button fills only that part, and only its payer, purpose, code and
  // recipient reference.
  Click(window, "sbIzberi2");
  const PaymentOrder middle = window.Parts()[1].order;
  EXPECT_EQ(middle.placnik.naziv, payer.naziv);
  EXPECT_EQ(middle.placnik.naslov, payer.naslov);
  EXPECT_EQ(middle.namen, payer.namen);
  EXPECT_EQ(middle.prejemnik.ref2, payer.ref2);
  // The picked payer's reference is the recipient's; the recipient stays.
  EXPECT_EQ(middle.prejemnik.naziv, QStringLiteral("Prejemnik"));
  EXPECT_EQ(window.Parts()[0].order.placnik.naziv, QString()) << "the top part is untouched";

  // A long value can be shortened; once emptied, the limit holds again.
  auto* naziv = Control<QLineEdit>(window, "ePNaziv2");
  naziv->setFocus();
  // The cursor goes to the end, so one Backspace shortens the picked 50-character name to 49; text
  // that is already too long is not cut when it is edited.
  naziv->end(false);
  QTest::keyClick(naziv, Qt::Key_Backspace);
  EXPECT_EQ(naziv->text().size(), 49);
  naziv->selectAll();
  QTest::keyClick(naziv, Qt::Key_Delete);
  // After the field is emptied, typing sixty 'b' characters stops at 33 again.
  QTest::keyClicks(naziv, QString(60, QLatin1Char('b')));
  EXPECT_EQ(naziv->text().size(), 33);
}

TEST_F(Qr3WindowTest, CopyOverwritesEveryOrderFieldButNotThePrintSwitch) {
  TAQr3 window;
  Qr3Parts parts = Sample();
  window.SetParts(parts);
  // The top part is copied into the bottom part; the bottom switch keeps the false set by Sample,
  // and the middle part is left as it was.
  Click(window, "sbKopirajDol");
  Qr3Parts copied = window.Parts();
  EXPECT_EQ(copied[2].order, parts[0].order);  // the deadline and the marks too
  EXPECT_FALSE(copied[2].print);
  EXPECT_EQ(copied[1].order, parts[1].order);

  // A code typed by hand goes over as typed.
  Control<QComboBox>(window, "cbPKoda2")->setCurrentText(QStringLiteral("othr"));
  Click(window, "sbKopirajDol2");
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda3")->currentText(), QStringLiteral("othr"));
  // A list entry goes over as the entry.
  Control<QComboBox>(window, "cbPKoda")->setCurrentIndex(5);
  Click(window, "sbKopirajSredina");
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda2")->currentIndex(), 5);
  EXPECT_EQ(window.Parts()[1].order, window.Parts()[0].order);
}

TEST_F(Qr3WindowTest, SavingStoresThePayerOfTheShownTab) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok());
  TAQr3 window;
  window.SetParts(Sample());
  // The middle tab is shown, so the payer saved is the middle one: "Plačnik 2" with 2000 cents.
  Control<QTabWidget>(window, "pcDel")->setCurrentIndex(1);
  Click(window, "sbShrani");
  Click(window, "sbShrani");  // twice: two rows, nothing checked
  // Each click shows its own confirmation, and the two clicks store two rows with the same payer.
  EXPECT_EQ(messages.texts(), QStringList(2, u"Podatki plačnika shranjeni."_qs));
  const QList<PayerEntry> stored = AllPayers();
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored[0].naziv, QStringLiteral(u"Plačnik 2"));
  EXPECT_EQ(stored[0].znesek, Money::FromCents(2000));
  EXPECT_EQ(stored[0].ref2, QStringLiteral("2024004"));  // the recipient's reference
}

TEST_F(Qr3WindowTest, SettingsShowThePerPartOffsets) {
  TAQr3 window;
  QString caption;
  bool parts = false;
  bool letter = true;
  // The shower records the dialog's title and which tabs it shows, and returns false.
  SetPrintSettingsShower([&](TANastavitve& dialog) {
    caption = dialog.windowTitle();
    parts = dialog.IsTabShown(TANastavitve::PosameznoTrojni);
    letter = dialog.IsTabShown(TANastavitve::RoboviRtf);
    return false;
  });
  Click(window, "sbNastavitve");
  EXPECT_EQ(caption, QStringLiteral("Nastavitve za trojni QR"));
  EXPECT_TRUE(parts);
  EXPECT_FALSE(letter);
}

TEST_F(Qr3WindowTest, RememberedChoicesComeBackAndTheRestStartsNew) {
  {
    TAQr3 window;
    window.show();
    Qr3Parts parts = Sample();
    parts[1].print = false;
    parts[1].order.placnik.ref1 = QStringLiteral("SI99");
    parts[2].order.tiskajRok = false;
    window.SetParts(parts);
    Control<QComboBox>(window, "cbPKoda2")->setCurrentIndex(7);
    window.close();
  }
  TAQr3 window;
  const Qr3Parts parts = window.Parts();
  // The switches come back as they were set: top on from Sample, middle off as set here, and
  // bottom off from Sample.
  EXPECT_TRUE(parts[0].print);
  EXPECT_FALSE(parts[1].print);
  EXPECT_FALSE(parts[2].print);
  EXPECT_FALSE(parts[1].order.polog);
  EXPECT_TRUE(parts[1].order.dvig);
  EXPECT_TRUE(parts[0].order.nujno);
  EXPECT_EQ(parts[1].order.placnik.ref1, QStringLiteral("SI99"));
  // The purpose code comes back as list index 7.
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda2")->currentIndex(), 7);
  EXPECT_TRUE(parts[0].order.tiskajRok);
  EXPECT_FALSE(parts[2].order.tiskajRok);
  // Names, amounts and the deadline itself are not kept.
  EXPECT_TRUE(parts[0].order.placnik.naziv.isEmpty());
  EXPECT_TRUE(parts[1].order.znesek.isZero());
  // The deadline starts again at today's date rather than the sample's March date.
  EXPECT_EQ(parts[2].order.rok, QDate::currentDate());
  EXPECT_TRUE(parts[0].order.placnik.ref2.isEmpty());
}

TEST_F(Qr3WindowTest, TiskajPrintsTheSwitchedOnPartsOrSaysWhyNot) {
  SettingsStore().Write(keys::qr3::Predogled, false);
  QTemporaryDir dir;
  test::PdfFilePrintSink sink(dir.path());
  test::ScopedPrintSink installed(sink);
  TAQr3 window;
  window.SetParts(Sample());
  // With preview off, "Tiskaj!" sends one job named TrojniUPN and confirms the printer by name.
  Click(window, "sbNatisni");
  ASSERT_EQ(sink.prints(), 1);
  EXPECT_EQ(sink.lastJobName(), QStringLiteral("TrojniUPN"));
  EXPECT_EQ(messages.texts(), QStringList{u"Poslano na tiskalnik »PDF«."_qs});

  messages.clear();
  // "NAPA" in the bottom part stops the second click: the print count stays at 1, one error dialog
  // names the bottom part, and the typed text stays in the box.
  Control<QComboBox>(window, "cbPKoda3")->setCurrentText(QStringLiteral("NAPA"));
  Click(window, "sbNatisni");
  EXPECT_EQ(sink.prints(), 1);
  ASSERT_EQ(messages.shown().size(), 1);
  EXPECT_EQ(messages.shown()[0].text, u"Napačna koda namena (spodnji del), prosimo preverite."_qs);
  EXPECT_EQ(messages.shown()[0].kind, DialogKind::Error);
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda3")->currentText(), QStringLiteral("NAPA"));
}

}  // namespace
}  // namespace nalogar
