/*
 * Tests the single QR entry window, built as an EntryWindow from Form("qr1"), by driving its
 * controls through their object names. Controls are reached with test::Click, Control and Text,
 * and TAQr1 reads and writes the window's one order through Parts and SetParts. The payer and
 * account pickers, the file chooser and the print-settings shower are swapped for lambdas through
 * their Set functions, and TearDown clears them. ScriptedPresenter collects every message the
 * window shows. Qr1PrintFromWindowTest also routes "Tiskaj!" into PDF files in a temporary folder
 * and reads their text back with the external pdftotext tool.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "forms/FormsFeatures.h"
#include "forms/common/EntryWindow.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "registers/Pickers.h"
#include "shell/Features.h"
#include "shell/FileDialog.h"
#include "shell/Nastavitve.h"
#include "support/Controls.h"
#include "support/PdfFilePrintSink.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDatabase.h"

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace nalogar {
namespace {

// Every field is set away from what a new window holds: a deadline mark that is on, "Polog" off,
// and "Dvig" and "Nujno" on. A round trip that dropped or reset any field would therefore no
// longer compare equal to this order.
PaymentOrder SampleOrder() {
  PaymentOrder order;
  order.placnik = {"056000000012333", "SI00",         "12-34",
                   u"Žiga Čuk"_qs,    u"Šolska 1"_qs, "1000 Ljubljana"};
  order.prejemnik = {"029000001234525",  "SI12",    "20240040",
                     u"Društvo Ščep"_qs, "Cesta 5", "2000 Maribor"};
  order.znesek = Money::FromCents(123456);
  order.kodanamena = "RENT - Najemnina";
  order.namen = u"Najemnina za maj, garaža"_qs;
  order.rok = QDate(2027, 1, 15);
  order.tiskajRok = true;
  order.polog = false;
  order.dvig = true;
  order.nujno = true;
  return order;
}

using test::Click;
using test::Control;
using test::Text;

// The single QR window and its one order.
class TAQr1 : public EntryWindow {
 public:
  TAQr1() : EntryWindow(Form("qr1")) {}
  // The window holds exactly one part, so the first part's order is the whole content the tests
  // compare.
  PaymentOrder Order() const { return Parts().front().order; }
  void SetOrder(const PaymentOrder& order) { SetParts({FormPart(order)}); }
};

class Qr1WindowTest : public ::testing::Test {
 protected:
  // Several picker and chooser lambdas capture a test's locals by reference, so each hook is reset
  // to nullptr before those locals are gone. Removing the "AQr1" group discards what a closed
  // window remembered.
  void TearDown() override {
    SetPayerPicker(nullptr);
    SetAccountPicker(nullptr);
    SetFileChooser(nullptr);
    SetPrintSettingsShower(nullptr);
    // Each test starts from a window nobody has closed before.
    QSettings(SettingsStore::kOrganization, SettingsStore::kApplication).remove("AQr1");
  }
  test::ScriptedPresenter m_messages;
};

TEST_F(Qr1WindowTest, OrderWrittenIntoTheControlsReadsBackWhole) {
  TAQr1 window;
  window.SetOrder(SampleOrder());
  EXPECT_EQ(window.Order(), SampleOrder());
  // 123456 cents appear as "1.234,56", with a dot grouping the thousands and a comma before the
  // cents.
  EXPECT_EQ(Text(window, "veZnesek"), "1.234,56");  // as the sheet prints it
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda")->currentText(), "RENT - Najemnina");
  EXPECT_EQ(Text(window, "ePrUlica"), "Cesta 5");

  // The three values are, in order, tiskajNaslov, pripniRtf and rtfPath, as the reads below check.
  window.SetPageOptions({true, true, "/tmp/pismo.rtf"});
  const SheetPageOptions options = window.PageOptions();
  EXPECT_TRUE(options.tiskajNaslov);
  EXPECT_TRUE(options.pripniRtf);
  EXPECT_EQ(options.rtfPath, "/tmp/pismo.rtf");
  EXPECT_TRUE(Control<QCheckBox>(window, "cNaslov")->isChecked());
}

TEST_F(Qr1WindowTest, NewWindowStartsWithTheDesignedValues) {
  TAQr1 window;
  const PaymentOrder order = window.Order();
  EXPECT_EQ(order, PaymentOrder());  // empty parties, PRCP, today, only "Polog" ticked
  EXPECT_EQ(Text(window, "veZnesek"), "0,00");
  // A new window starts on list entry 98 of 126.
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda")->currentIndex(), 98);
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda")->count(), 126);
  EXPECT_FALSE(Control<QCheckBox>(window, "cNaslov")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(window, "cRTF")->isChecked());
  EXPECT_EQ(window.windowTitle(), "A4 enojni UPN s QR kodo spodaj");
}

TEST_F(Qr1WindowTest, HintsAndTheMainWindowsButton) {
  TAQr1 window;
  const std::pair<const char*, QString> hints[] = {
      {"ePIBAN", "Vpišite 15 cifer brez presledkov in brez SI56."},
      {"sbIzberi", u"Izberi plačnika iz šifranta"_qs},
      {"sbIzberiP", u"Izberi prejemnika iz šifranta mojih računov"_qs},
      {"cNaslov",
       u"Ali želite natisniti plačnikov naslov v zgornjem delu papirja?\n"
       u"Tako imate ob pravilnem prepogibu pripravljen naslov za v kuverto "
       u"\"amerikanko\"."_qs},
      {"cRTF",
       u"Če želite, lahko na prazen prostor nad položnico pripnete enostaven RTF "
       u"dokument."_qs},
      {"sbTekst", u"Izberi RTF datoteko iz računalnika."_qs},
  };
  for (const auto& [name, hint] : hints)
    EXPECT_EQ(Control<QWidget>(window, name)->toolTip(), hint) << name;
  EXPECT_EQ(Control<QLabel>(window, "lPrIBANHint")->text(),
            "Vpišite 15 cifer brez presledkov in brez SI56.");

  // Once the forms features are registered, the main window reports that form windows exist.
  RegisterFormsFeatures();
  EXPECT_TRUE(HasFormWindows());
}

// What typing leaves in each limited field.
TEST_F(Qr1WindowTest, TypingKeepsToEachFieldsLimits) {
  struct Case {
    const char* name;
    QString typed;
    QString kept;
  };
  // At 60 characters, this text is longer than every limit in the table (the largest is 42), so
  // each case shows where its field cuts.
  const QString longText(60, QLatin1Char('x'));
  // The IBAN fields keep digits only, up to 15. For example, "0560 0000-12a34567890" loses its
  // spaces, dash and letter and yields 18 digits, of which "056000001234567" remains. Reference
  // symbols keep four characters and are raised to capitals ("si1x2" becomes "SI1X").
  const Case cases[] = {
      {"ePIBAN", "0560 0000-12a34567890", "056000001234567"},
      {"ePrIBAN", "02900001234567890", "029000012345678"},
      {"ePRef1", "SI12345", "SI12"},
      {"ePRef2", longText, longText.left(21)},
      {"ePNaziv", longText, longText.left(33)},
      {"ePUlica", longText, longText.left(33)},
      {"ePKraj", longText, longText.left(33)},
      {"ePNamen", longText, longText.left(42)},
      {"ePrRef1", "si1x2", "SI1X"},
      {"ePrRef2", longText, longText.left(22)},
      {"ePrNaziv", longText, longText.left(33)},
      {"ePrUlica", longText, longText.left(33)},
      {"ePrKraj", longText, longText.left(33)},
      // Letters are refused; what is kept is never cut into another amount.
      {"veZnesek", "12a34,567", "1234,567"},
      {"veZnesek", "12345678901", "12345678901"},
  };
  TAQr1 window;
  for (const Case& c : cases) {
    QLineEdit* edit = Control<QLineEdit>(window, c.name);
    // Each field is emptied first, so a case sees only its own typing even when the same field
    // appears twice.
    edit->clear();
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->text(), c.kept) << c.name << " typed " << c.typed.toStdString();
  }
}

// Before editing ends, the amount is already read exactly: "12.5" is taken as 1250 cents. Only
// when editing finishes is the text rewritten to two decimals, and an empty field becomes "0,00"
// and a zero amount.
TEST_F(Qr1WindowTest, AmountFieldShowsTwoDecimalsAndReadsExactly) {
  TAQr1 window;
  QLineEdit* amount = Control<QLineEdit>(window, "veZnesek");
  amount->clear();
  QTest::keyClicks(amount, "12.5");
  EXPECT_EQ(window.Order().znesek, Money::FromCents(1250));
  emit amount->editingFinished();
  EXPECT_EQ(amount->text(), "12,50");
  amount->clear();
  emit amount->editingFinished();
  EXPECT_EQ(amount->text(), "0,00");
  EXPECT_TRUE(window.Order().znesek.isZero());
}

// Pasting goes through the clipboard and the field's own shortcut.
void Paste(const QWidget& window, const char* name, const QString& text) {
  QLineEdit* edit = Control<QLineEdit>(window, name);
  // The whole text is selected first, so the paste replaces the field's content instead of being
  // inserted at the cursor.
  edit->selectAll();
  QApplication::clipboard()->setText(text);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Line breaks and tabs in pasted text each become one space: "\r\n" leaves two trailing spaces
// after the name. A pasted IBAN loses its "SI56" prefix (lower case too) and its spaces, leaving
// 15 digits.
TEST_F(Qr1WindowTest, PastedTextGoesInAsOneLineAndAPastedIbanAsItsDigits) {
  TAQr1 window;
  Paste(window, "ePrIBAN", "SI56 0510 0801 0486 081");
  Paste(window, "ePIBAN", "si56 0290 0000 1234 567");
  Paste(window, "ePrNaziv", "Društvo\nSI56999999999999999\r\n");
  Paste(window, "ePNamen", "Najemnina\tmaj");
  Paste(window, "veZnesek", "1.234,56");
  // The purpose code is an editable combo, so the paste goes to its line edit, and "OTHR\nDrugo"
  // reads back as "OTHR Drugo".
  QLineEdit* code = Control<QComboBox>(window, "cbPKoda")->lineEdit();
  code->selectAll();
  QApplication::clipboard()->setText("OTHR\nDrugo");
  QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
  const PaymentOrder order = window.Order();
  EXPECT_EQ(order.kodanamena, "OTHR Drugo");
  EXPECT_EQ(order.prejemnik.iban, "051008010486081");
  EXPECT_EQ(order.placnik.iban, "029000001234567");
  EXPECT_EQ(order.prejemnik.naziv, u"Društvo SI56999999999999999  "_qs);
  EXPECT_EQ(order.namen, "Najemnina maj");
  EXPECT_EQ(order.znesek, Money::FromCents(123456));

  // Typing the prefix does not make it the first digits of another account.
  QLineEdit* iban = Control<QLineEdit>(window, "ePrIBAN");
  // The same account typed key by key, prefix included, must give the same digits as the paste:
  // the "SI56" is not kept as leading digits.
  iban->clear();
  QTest::keyClicks(iban, "SI56 0510 0801 0486 081");
  EXPECT_EQ(window.Order().prejemnik.iban, "051008010486081");
}

// The RTF row stays hidden until its checkbox is ticked. Showing it grows the window by exactly
// kRtfRowHeight, and hiding it restores the earlier height.
TEST_F(Qr1WindowTest, RtfRowShowsWithTheCheckboxAndAddsItsHeight) {
  TAQr1 window;
  window.show();
  QWidget* row = Control<QWidget>(window, "pRTF");
  const int closedHeight = window.height();
  EXPECT_FALSE(row->isVisible());

  Control<QCheckBox>(window, "cRTF")->setChecked(true);
  EXPECT_TRUE(row->isVisible());
  EXPECT_EQ(window.height(), closedHeight + TAQr1::kRtfRowHeight);
  EXPECT_TRUE(Control<QPushButton>(window, "sbTekst")->isVisible());

  Control<QCheckBox>(window, "cRTF")->setChecked(false);
  EXPECT_FALSE(row->isVisible());
  EXPECT_EQ(window.height(), closedHeight);
}

TEST_F(Qr1WindowTest, RtfFileChoiceAndHelp) {
  TAQr1 window;
  QString offered = "/home/ana/Pismo za člane.rtf";
  // The chooser lambda captures offered by reference, so clearing offered later makes the next
  // click return an empty string, which acts as a cancel.
  SetFileChooser([&](QWidget*, const FileDialogRequest&) { return offered; });
  Click(window, "sbTekst");
  EXPECT_EQ(Text(window, "eRTF"), offered);
  offered.clear();  // the user cancels: the earlier choice stays
  Click(window, "sbTekst");
  EXPECT_EQ(Text(window, "eRTF"), "/home/ana/Pismo za člane.rtf");
  // The path field is read-only: the chooser button is the only way to set it.
  EXPECT_TRUE(Control<QLineEdit>(window, "eRTF")->isReadOnly());

  Click(window, "sbPomoc");
  ASSERT_EQ(m_messages.shown().size(), 1);
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Information);
  EXPECT_EQ(m_messages.shown()[0].text,
            u"RTF je enostaven dokument, ki ga lahko naprimer ustvarite v Word-u.\r\n"
            u"\r\n"
            u"Pri shranjevanju dokumenta izberite tip datoteke \"Rich Text Format (*.rtf)\" "
            u"oziroma \"Obogateno besedilo (*.rtf)\".\r\n"
            u"Tak dokument lahko nato pripnete nad UPN položnico s klikom na gumb "
            u"\"Izberi RTF dokument\".\r\n"
            u"\r\n"
            u"Dokument boste verjetno morali malo prilagoditi, da bo ustrezal listu.\r\n"
            u"Namig: v nastavitvah vklopite Predogled tiska za hitri ogled, da ne boste "
            u"tratili papirja s testiranjem."_qs);
}

TEST_F(Qr1WindowTest, NastavitveOpensTheSingleQrPrintSettings) {
  TAQr1 window;
  QString caption;
  bool rtfMargins = false;
  SetPrintSettingsShower([&](TANastavitve& dialog) {
    caption = dialog.windowTitle();
    rtfMargins = dialog.IsTabShown(TANastavitve::RoboviRtf);
    return false;
  });
  Click(window, "sbNastavitve");
  EXPECT_EQ(caption, "Nastavitve za enojni QR");
  EXPECT_TRUE(rtfMargins);
}

// This stored payer has its own amount (hasZnesek true, 2500 cents) and a bare "OTHR" code, so a
// pick visibly replaces the sample order's values.
PayerEntry StoredPayer() {
  PayerEntry payer;
  payer.id = 4;
  payer.iban = "191000000123438";
  payer.naziv = "Ana Novak";
  payer.naslov = "Trg 3";
  payer.kraj = "3000 Celje";
  payer.kodanamena = "OTHR";
  payer.namen = u"Članarina 2027"_qs;
  payer.ref1 = "SI00";
  payer.ref2 = "77";
  payer.znesek = Money::FromCents(2500);
  payer.hasZnesek = true;
  return payer;
}

// A picked payer's ref1 and ref2 fill the recipient's reference, and its code, purpose and amount
// fill those fields. The recipient account and name, the payer's own reference, the deadline and
// the marks keep the sample order's values.
TEST_F(Qr1WindowTest, PickedPayerFillsPayerPurposeAmountAndRecipientReference) {
  TAQr1 window;
  window.SetOrder(SampleOrder());
  SetPayerPicker([](QWidget*) { return StoredPayer(); });
  Click(window, "sbIzberi");

  const PaymentOrder order = window.Order();
  EXPECT_EQ(Control<QComboBox>(window, "cbPKoda")->currentText(), "OTHR");
  EXPECT_EQ(order.placnik.iban, "191000000123438");
  EXPECT_EQ(order.placnik.naziv, "Ana Novak");
  EXPECT_EQ(order.placnik.naslov, "Trg 3");
  EXPECT_EQ(order.placnik.kraj, "3000 Celje");
  EXPECT_EQ(order.namen, u"Članarina 2027"_qs);
  EXPECT_EQ(order.znesek, Money::FromCents(2500));
  EXPECT_EQ(order.prejemnik.ref1, "SI00");
  EXPECT_EQ(order.prejemnik.ref2, "77");
  // The recipient stays whoever the user chose; so do the marks and the deadline.
  PaymentOrder kept = SampleOrder();
  EXPECT_EQ(order.prejemnik.iban, kept.prejemnik.iban);
  EXPECT_EQ(order.prejemnik.naziv, kept.prejemnik.naziv);
  EXPECT_EQ(order.prejemnik.naslov, kept.prejemnik.naslov);
  EXPECT_EQ(order.prejemnik.kraj, kept.prejemnik.kraj);
  EXPECT_EQ(order.placnik.ref1, kept.placnik.ref1);
  EXPECT_EQ(order.rok, kept.rok);
  EXPECT_EQ(order.dvig, kept.dvig);
}

TEST_F(Qr1WindowTest, PickedAccountFillsTheRecipientAndCancelChangesNothing) {
  TAQr1 window;
  window.SetOrder(SampleOrder());
  // A picker returning nullopt stands for a cancelled dialog, and the order must stay equal to the
  // sample.
  SetPayerPicker([](QWidget*) { return std::nullopt; });
  Click(window, "sbIzberi");
  EXPECT_EQ(window.Order(), SampleOrder());

  AccountEntry account{3,          "033000000000042", "Moje podjetje d.o.o.",
                       "Glavna 1", "4000 Kranj",      "SKBASI2X"};
  SetAccountPicker([&](QWidget*) { return account; });
  Click(window, "sbIzberiP");
  PaymentOrder expected = SampleOrder();
  // The expected order is derived by applying the same ApplyAccount to a copy of the sample. This
  // pins the window to that function, and the check below confirms that ref2 survives it.
  ApplyAccount(account, expected);
  EXPECT_EQ(window.Order(), expected);
  EXPECT_EQ(expected.prejemnik.ref2, "20240040")
      << "the recipient's reference is not the account's";
}

// A row as the placniki table stores it. The amount is raw units, so comparisons do not depend on
// Money formatting.
struct StoredRow {
  QString iban, naziv, naslov, kraj, kodanamena, namen, ref1, ref2;
  qint64 znesek;
  bool operator==(const StoredRow&) const = default;
};

QList<StoredRow> StoredPayers(const QSqlDatabase& db) {
  QList<StoredRow> rows;
  // Ordering by id returns rows in insertion order, which lets two saves be compared as a list.
  QSqlQuery query(
      "select iban, naziv, naslov, kraj, kodanamena, namen, ref1, ref2, znesek "
      "from placniki order by id",
      db);
  while (query.next()) {
    rows << StoredRow{
        query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
        query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
        query.value(6).toString(), query.value(7).toString(), query.value(8).toLongLong()};
  }
  return rows;
}

TEST_F(Qr1WindowTest, ShraniStoresTheCurrentPayerAsANewRowEveryTime) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok()) << database.error().toStdString();
  TAQr1 window;
  PaymentOrder order = SampleOrder();
  // Only the code's first four characters are stored, in the case they were typed: "rent -
  // najemnina" is stored as "rent".
  order.kodanamena = "rent - najemnina";  // stored as typed, four characters
  window.SetOrder(order);

  // Every click inserts another row, so two clicks give two identical rows and two confirmations.
  Click(window, "sbShrani");
  Click(window, "sbShrani");

  const StoredRow expected{"056000000012333",
                           u"Žiga Čuk"_qs,
                           u"Šolska 1"_qs,
                           "1000 Ljubljana",
                           "rent",
                           u"Najemnina za maj, garaža"_qs,
                           "SI12",
                           "20240040",
                           Money::FromCents(123456).units()};
  EXPECT_EQ(StoredPayers(database.db()), QList<StoredRow>({expected, expected}));
  EXPECT_EQ(m_messages.texts(),
            QStringList({u"Podatki plačnika shranjeni."_qs, u"Podatki plačnika shranjeni."_qs}));
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Information);
}

// Typing limits are for typing: a picked payer's long name and reference and
// an account stored with its "SI56" reach the order (and the sheet, the
// symbol and "Shrani plačnika") whole.
TEST_F(Qr1WindowTest, PickedValuesStayWholePastTheTypingLimits) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok()) << database.error().toStdString();
  TAQr1 window;
  PayerEntry payer = StoredPayer();
  payer.naziv = QString(50, u'Ž');
  payer.naslov = QString(50, u'a');
  payer.kraj = QString(50, u'k');
  payer.namen = QString(50, u'n');
  payer.ref2 = QString(30, u'7');
  // A stored IBAN with "SI56" in front reaches the order as its 15 digits, past the typing filter.
  payer.iban = "SI56056000000012345";
  SetPayerPicker([&](QWidget*) { return payer; });
  Click(window, "sbIzberi");
  // An account holding spaces and the "SI56" prefix is still cut down to its 15 digits when
  // picked.
  AccountEntry account{3, "SI56 0510 0801 0486 081", QString(50, u'R'), "Glavna 1", "Kranj", {}};
  SetAccountPicker([&](QWidget*) { return account; });
  Click(window, "sbIzberiP");

  const PaymentOrder order = window.Order();
  EXPECT_EQ(order.placnik.naziv, payer.naziv);
  EXPECT_EQ(order.placnik.naslov, payer.naslov);
  EXPECT_EQ(order.placnik.kraj, payer.kraj);
  EXPECT_EQ(order.namen, payer.namen);
  EXPECT_EQ(order.prejemnik.ref2, payer.ref2);
  EXPECT_EQ(order.placnik.iban, "056000000012345");
  EXPECT_EQ(order.prejemnik.iban, "051008010486081");
  EXPECT_EQ(order.prejemnik.naziv, account.naziv);

  // Saving stores the long values whole as well, not only what the typing limits would allow.
  Click(window, "sbShrani");
  const QList<StoredRow> rows = StoredPayers(database.db());
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].naziv, payer.naziv);
  EXPECT_EQ(rows[0].ref2, payer.ref2);
  EXPECT_EQ(rows[0].iban, "056000000012345");
}

TEST_F(Qr1WindowTest, ShraniShowsTheEngineErrorAndNoConfirmation) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok());
  // Dropping the table makes the save fail inside the database engine.
  QSqlQuery(database.db()).exec("drop table placniki");
  TAQr1 window;
  window.SetOrder(SampleOrder());
  Click(window, "sbShrani");
  ASSERT_EQ(m_messages.shown().size(), 1);
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Error);
  // The file is named; the engine's own words ("no such table") are in the log.
  EXPECT_TRUE(m_messages.shown()[0].text.contains(QDir::toNativeSeparators(database.path())))
      << m_messages.shown()[0].text.toStdString();
  EXPECT_EQ(window.Order(), SampleOrder()) << "the fields stay as they were";
}

TEST_F(Qr1WindowTest, RememberedChoicesSurviveReopeningAndTheRestStartsEmpty) {
  {
    TAQr1 window;
    window.show();
    window.SetOrder(SampleOrder());  // polog off, dvig, nujno and the deadline mark on
    Control<QCheckBox>(window, "cNaslov")->setChecked(true);
    Control<QCheckBox>(window, "cRTF")->setChecked(true);
    window.close();
  }
  TAQr1 window;
  const PaymentOrder order = window.Order();
  EXPECT_FALSE(order.polog);
  EXPECT_TRUE(order.dvig);
  EXPECT_TRUE(order.nujno);
  EXPECT_TRUE(order.tiskajRok);
  EXPECT_EQ(order.prejemnik.ref1, "SI12");
  EXPECT_TRUE(Control<QCheckBox>(window, "cNaslov")->isChecked());
  // "Naslov" is restored, but the RTF checkbox always opens unticked.
  EXPECT_FALSE(Control<QCheckBox>(window, "cRTF")->isChecked())
      << "the window opens without the RTF row";

  // Only the marks, the deadline mark and the recipient's ref1 come back. Every other field equals
  // a new PaymentOrder with these values set, the amount shows "0,00", and the deadline is today's
  // date.
  PaymentOrder fresh;  // everything else as in a new window
  fresh.polog = false;
  fresh.dvig = fresh.nujno = fresh.tiskajRok = true;
  fresh.prejemnik.ref1 = "SI12";
  EXPECT_EQ(order, fresh);
  EXPECT_EQ(Text(window, "veZnesek"), "0,00");
  EXPECT_EQ(order.rok, QDate::currentDate());
}

TEST_F(Qr1WindowTest, EscapeKeepsTheWindowOnceAnOrderIsTyped) {
  // Escape closes an untouched window, but the window stays open once anything has been typed.
  for (const bool typed : {false, true}) {
    TAQr1 window;
    window.show();
    if (typed) QTest::keyClicks(Control<QLineEdit>(window, "ePNaziv"), "Ziga");
    QTest::keyClick(Control<QLineEdit>(window, "ePNaziv"), Qt::Key_Escape);
    EXPECT_EQ(window.isVisible(), typed);
  }
}

// "Tiskaj!" goes through the print sink; these tests put PDF files in its place.
class Qr1PrintFromWindowTest : public Qr1WindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_folder.isValid());
    // The sink is installed before each test, so every "Tiskaj!" writes a PDF into m_folder.
    report::SetPrintSink(&m_sink);
  }
  void TearDown() override {
    report::SetPrintSink(nullptr);
    // The preview setting is deleted, so each test starts from its default, under which the first
    // click previews.
    SettingsStore().DeleteValue("Qr1\\Predogled");
    Qr1WindowTest::TearDown();
  }
  static QString PdfText(const QString& path) {
    QProcess pdftotext;
    // "-layout" keeps each line's words in their printed order, which lets the tests search for
    // whole values like "***1.234,56". If the tool cannot run, the output and the returned text
    // are empty.
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
  }
  QTemporaryDir m_folder;
  test::PdfFilePrintSink m_sink{m_folder.path()};
};

TEST_F(Qr1PrintFromWindowTest, WrongPurposeCodeIsRefusedAndNothingIsPrinted) {
  TAQr1 window;
  PaymentOrder order = SampleOrder();
  order.kodanamena = "XXXX - ni koda";
  window.SetOrder(order);
  Click(window, "sbNatisni");
  ASSERT_EQ(m_messages.shown().size(), 1);
  EXPECT_EQ(m_messages.shown()[0].text, u"Napačna koda namena, prosimo preverite."_qs);
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Error);
  // The refusal comes before the sink is reached, so no file exists.
  EXPECT_TRUE(m_sink.files().isEmpty());
  EXPECT_EQ(window.Order(), order) << "the window keeps its fields";
}

TEST_F(Qr1PrintFromWindowTest, GoodOrderReachesThePreviewOrThePrinter) {
  TAQr1 window;
  window.SetOrder(SampleOrder());
  Click(window, "sbNatisni");
  ASSERT_EQ(m_sink.previews(), 1);
  EXPECT_TRUE(m_messages.shown().isEmpty()) << m_messages.texts().join('|').toStdString();
  const QString preview = PdfText(m_sink.files().last());
  EXPECT_TRUE(preview.contains(u"Žiga Čuk"_qs)) << preview.toStdString();
  // The sheet shows the recipient IBAN with "SI56" in front, in groups of four.
  EXPECT_TRUE(preview.contains("SI56 0290 0000 1234 525")) << preview.toStdString();
  EXPECT_TRUE(preview.contains("15.01.2027")) << "the deadline mark was read";

  // With preview turned off, the second click goes to print: prints becomes 1 while previews stays
  // 1.
  SettingsStore().WriteBoolean("Qr1\\Predogled", false);
  Click(window, "sbNatisni");
  EXPECT_EQ(m_sink.prints(), 1);
  EXPECT_EQ(m_sink.previews(), 1);
  EXPECT_EQ(window.Order(), SampleOrder()) << "the same order can be printed again";
}

// An amount the field cannot read is shown as such and refused at print and
// at "Shrani plačnika", never printed or stored as another amount.
TEST_F(Qr1PrintFromWindowTest, UnreadableAmountIsRefusedNotShortened) {
  test::TempDatabase database;
  ASSERT_TRUE(database.ok()) << database.error().toStdString();
  // Each case gives an amount the field cannot read and the start of the message it must produce.
  const std::pair<const char*, const char*> cases[] = {
      {"12.500", "Znesek \"12.500\" je dvoumen"},
      {"1234,567", "Znesek \"1234,567\" ima več kot dve decimalki."},
      {"12345678901", "Znesek \"12345678901\" je prevelik"},
  };
  for (const auto& [typed, message] : cases) {
    m_messages.clear();
    TAQr1 window;
    window.SetOrder(SampleOrder());
    QLineEdit* amount = Control<QLineEdit>(window, "veZnesek");
    amount->clear();
    QTest::keyClicks(amount, typed);
    emit amount->editingFinished();
    // Finishing the edit leaves an unreadable amount as typed instead of reformatting it.
    EXPECT_EQ(amount->text(), typed);
    // A recipient picked meanwhile leaves the amount as the user left it.
    SetAccountPicker(
        [](QWidget*) { return AccountEntry{1, "033000000000042", "Moj", "", "", ""}; });
    Click(window, "sbIzberiP");
    EXPECT_EQ(amount->text(), typed);

    Click(window, "sbNatisni");
    Click(window, "sbShrani");
    // Both actions, print and save, refuse the amount, giving exactly two error messages.
    ASSERT_EQ(m_messages.shown().size(), 2) << typed;
    for (const auto& shown : m_messages.shown()) {
      EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(message))) << shown.text.toStdString();
      EXPECT_EQ(shown.kind, DialogKind::Error);
    }
    EXPECT_TRUE(m_sink.files().isEmpty()) << typed;
    EXPECT_TRUE(StoredPayers(database.db()).isEmpty()) << typed;
  }
}

// The forms are Slovenian: whatever the system's number format, the field
// and the sheet show the same "1.234,56".
TEST_F(Qr1PrintFromWindowTest, AmountLooksTheSameOnScreenAndPaperUnderAnyNumberFormat) {
  // The default locale is switched to US English, whose number format would write "1,234.56".
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  TAQr1 window;
  window.SetOrder(SampleOrder());
  EXPECT_EQ(Text(window, "veZnesek"), "1.234,56");
  Click(window, "sbNatisni");
  // The default is set back to the C locale, so later tests do not run under US English.
  QLocale::setDefault(QLocale::c());
  ASSERT_EQ(m_sink.files().size(), 1);
  const QString sheet = PdfText(m_sink.files().last());
  // The amount is printed behind asterisks, in the same Slovenian format as on screen.
  EXPECT_TRUE(sheet.contains("***1.234,56")) << sheet.toStdString();
  EXPECT_FALSE(sheet.contains("1,234.56"));
}

// A payer picked from the register with the bare code "OTHR" prints; one
// stored without a code (an old row) is refused with the purpose-code message.
TEST_F(Qr1PrintFromWindowTest, PickedPurposeCodeDecidesWhetherItPrints) {
  TAQr1 window;
  window.SetOrder(SampleOrder());
  PayerEntry payer = StoredPayer();
  SetPayerPicker([&](QWidget*) { return payer; });
  Click(window, "sbIzberi");
  Click(window, "sbNatisni");
  EXPECT_EQ(m_sink.previews(), 1);
  EXPECT_TRUE(m_messages.shown().isEmpty());

  // Clearing the code makes the next pick leave the purpose code empty. The print is then refused,
  // and the preview count stays 1.
  payer.kodanamena.clear();
  Click(window, "sbIzberi");
  EXPECT_TRUE(Control<QComboBox>(window, "cbPKoda")->currentText().isEmpty());
  Click(window, "sbNatisni");
  EXPECT_EQ(m_sink.previews(), 1);
  EXPECT_EQ(m_messages.texts(), QStringList{u"Napačna koda namena, prosimo preverite."_qs});
}

TEST_F(Qr1PrintFromWindowTest, EnvelopeAddressAndMissingLetterReachThePrint) {
  TAQr1 window;
  window.SetOrder(SampleOrder());
  // The options ask for the envelope address and for an RTF file that does not exist.
  window.SetPageOptions({true, true, m_folder.filePath("ni.rtf")});
  Click(window, "sbNatisni");
  // A missing RTF file only brings a message; the order itself is still sent to the preview.
  EXPECT_EQ(m_messages.texts(), QStringList{"Izbran RTF dokument ne obstaja."});
  ASSERT_EQ(m_sink.previews(), 1) << "the order still prints";
  // The payer's name once more, above the form, for the envelope window.
  EXPECT_EQ(PdfText(m_sink.files().last()).count(u"Žiga Čuk"_qs), 3);
}

}  // namespace
}  // namespace nalogar
