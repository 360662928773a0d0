// The single, double and triple OCR windows: what tells them apart is data,
// so each behaviour is one table over the three.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

#include "forms/FormsFeatures.h"
#include "forms/common/EntryWindow.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsKeys.h"
#include "registers/Pickers.h"
#include "registers/RegisterStore.h"
#include "shell/Features.h"
#include "shell/Nastavitve.h"
#include "support/Controls.h"
#include "support/PdfFilePrintSink.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/StoredPrintKeys.h"
#include "support/TempDatabase.h"

// Readable failures.
static void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace nalogar {
namespace {

using test::Click;
using test::Control;
using test::Text;

// Top and Bottom are two forms shown by the single window.
enum class Which { Top, Bottom, Double, Triple };

// Triple breaks out to the final return, so every value yields a window and the function always
// ends in a return.
std::unique_ptr<EntryWindow> Make(Which which) {
  switch (which) {
    case Which::Top:
      return std::make_unique<EntryWindow>(Form("ocr1-top"));
    case Which::Bottom:
      return std::make_unique<EntryWindow>(Form("ocr1-bottom"));
    case Which::Double:
      return std::make_unique<EntryWindow>(Form("ocr2"));
    case Which::Triple:
      break;
  }
  return std::make_unique<EntryWindow>(Form("ocr3"));
}

// The names are indexed by the enum's order, so this array must follow Which one for one.
const char* NameOf(Which which) {
  const char* names[] = {"single at the top", "single at the bottom", "double", "triple"};
  return names[int(which)];
}

class OcrWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Prints now go as PDF files into m_folder. Preview is turned off and the OCR line turned on
    // for all three key sets, so every print can be read back.
    report::SetPrintSink(&m_sink);
    SettingsStore store;
    for (const keys::OcrKeys& k : {keys::ocr1, keys::ocr2, keys::ocr3}) {
      store.Write(k.Predogled, false);
      store.Write(k.TiskajOCR, true);
    }
  }
  void TearDown() override {
    // Both hooks are cleared so no later test prints into a sink that has already been destroyed.
    report::SetPrintSink(nullptr);
    SetPrintSettingsShower(nullptr);
    // Each test starts from windows nobody has closed before.
    QSettings settings(SettingsStore::kOrganization, SettingsStore::kApplication);
    for (const char* section : {"AOcr1", "AOcr2", "AOcr3"}) settings.remove(section);
  }

  // m_folder is declared before m_sink, so the folder exists when the sink takes its path.
  QTemporaryDir m_folder;
  test::PdfFilePrintSink m_sink{m_folder.path()};
  test::ScriptedPresenter m_messages;
};

TEST_F(OcrWindowTest, ControlsTabsAndStartingValues) {
  const struct {
    Which which;
    QStringList controls;
    QStringList tabs;
    // For each part, the recipient model ref1 that a new window starts with, for example "SI12"
    // only on the last part of the double and triple windows.
    QStringList recipientModels;  // per part, as a new window starts
  } cases[] = {
      {Which::Top,
       {"panPlacnik", "panPrejemnik", "ePIBAN", "ePRef1", "cDatum1", "dtDatum", "cbIBAN", "eBIC",
        "cIzjava", "sbShrani", "sbNastavitve", "sbNatisni"},
       {},
       {""}},
      {Which::Double,
       {"ePREF12", "ePREF22", "cDatum2", "cbIBAN2", "cTiskaj1", "cTiskaj2", "sbKopirajDol",
        "sbKopirajGor", "sbIzberi2"},
       {"tab1", "tab2"},
       {"", "SI12"}},
      {Which::Triple,
       {"ePRef13", "ePRef12", "cDatum3", "eBIC3", "cTiskaj3", "sbKopirajSredina", "sbKopirajDol",
        "sbKopirajDol2", "sbIzberi3"},
       {"tab1", "tabSrednji", "tab2"},
       {"", "", "SI12"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(NameOf(c.which));
    const auto window = Make(c.which);
    for (const QString& name : c.controls)
      EXPECT_TRUE(window->findChild<QWidget*>(name)) << name.toStdString();
    const auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pcOCR"));
    // Only the single window has no pcOCR tab widget; the other windows must have one.
    ASSERT_EQ(tabs != nullptr, !c.tabs.isEmpty());
    for (int i = 0; tabs && i < tabs->count(); ++i)
      EXPECT_EQ(tabs->widget(i)->objectName(), c.tabs.value(i));
    const std::vector<FormPart> parts = window->Parts();
    ASSERT_EQ(int(parts.size()), c.recipientModels.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      // The table has one entry per part, and each part also starts with its date ticked and set
      // to today.
      EXPECT_EQ(parts[i].order.prejemnik.ref1, c.recipientModels[qsizetype(i)]);
      EXPECT_TRUE(parts[i].tiskajDatum);
      EXPECT_EQ(parts[i].datum, QDate::currentDate());
    }
  }
}

TEST_F(OcrWindowTest, TypingKeepsToTheLimitsAPickedPayerDoesNot) {
  const QString longText(60, QLatin1Char('x'));
  const struct {
    const char* name;
    QString typed;
    QString kept;
  } cases[] = {
      {"ePNaziv3", longText, longText.left(50)},
      {"ePrKraj3", longText, longText.left(50)},
      {"ePRef23", longText, longText.left(21)},
      {"ePrRef23", longText, longText.left(21)},
      {"ePNamen3", longText + longText, longText + longText},
      {"ePrRef13", "si1x2", "SI1X"},
  };
  EntryWindow window(Form("ocr3"));
  for (const auto& c : cases) {
    QLineEdit* edit = Control<QLineEdit>(window, c.name);
    // The same window serves every case, so each field is emptied before typing.
    edit->clear();
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->text(), c.kept) << c.name;
  }
  // A payer picked into the middle part: the amount stays, the code is text.
  PayerEntry payer;
  payer.iban = QStringLiteral("056000000012333");
  payer.naziv = QStringLiteral("Plačnik");
  payer.kodanamena = QStringLiteral("PRCP");
  payer.namen = longText + longText;
  payer.ref1 = QStringLiteral("SI12");
  // The picked reference passes the typing limit and must still arrive whole.
  payer.ref2 = QStringLiteral("4711-0000-0000-0000-0000-00");  // longer than typing allows
  payer.hasZnesek = true;
  payer.znesek = Money::FromCents(999);
  // The picker is replaced only for this click and restored to the default right after.
  SetPayerPicker([&](QWidget*) { return payer; });
  Click(window, "sbIzberi3");
  SetPayerPicker(nullptr);
  const FormPart middle = window.Parts()[1];
  EXPECT_EQ(middle.order.placnik.naziv, payer.naziv);
  EXPECT_EQ(middle.order.namen, payer.namen);
  EXPECT_EQ(middle.order.kodanamena, QStringLiteral("PRCP"));
  EXPECT_EQ(middle.order.prejemnik.ref2, payer.ref2);
  // The payer carries 9,99, but the OCR forms leave the amount, so it stays zero.
  EXPECT_TRUE(middle.order.znesek.isZero());
  // A fresh window's first part is the yardstick for "unchanged".
  EXPECT_EQ(window.Parts()[0], EntryWindow(Form("ocr3")).Parts()[0]) << "the other parts stay";
  // Typing never makes it longer, and once shorter than the limit it holds again.
  QLineEdit* ref2 = Control<QLineEdit>(window, "ePrRef23");
  // The cursor goes to the end without selecting. A "9" typed onto an over-long text is dropped,
  // so the text stays as picked.
  ref2->end(false);
  QTest::keyClicks(ref2, QStringLiteral("9"));
  EXPECT_EQ(ref2->text(), payer.ref2);
  // With everything selected, typing replaces the whole text, and the new text is held to 21
  // again.
  ref2->selectAll();
  QTest::keyClicks(ref2, longText);
  EXPECT_EQ(ref2->text(), longText.left(21));
}

TEST_F(OcrWindowTest, EachTabPrintsInItsFormAndTheChecksCoverEveryPart) {
  struct Case {
    Which which;
    int tab;                   // the part that gets the order
    std::vector<bool> ticked;  // the print boxes, in the order of the tabs
    std::function<void(std::vector<FormPart>&)> change = nullptr;
    // The expected top of the OCR line in mm. For example, the double window's lower part gives
    // 261.9, the same place the PDF print test finds.
    double ocrTop = 0.0;  // where its OCR line lies; 0 when nothing prints
    const char16_t* message = nullptr;
  };
  // Gives a change that puts an unknown purpose code on the part of the given tab.
  const auto wrongCode = [](int tab) {
    return [tab](std::vector<FormPart>& parts) {
      parts[std::size_t(tab)].order.kodanamena = QStringLiteral("XXXX");
    };
  };
  const Case cases[] = {
      {Which::Top, 0, {}, nullptr, 89.4},
      {Which::Bottom, 0, {}, nullptr, 284.4},
      {Which::Double, 1, {false, true}, nullptr, 261.9},
      {Which::Double, 0, {true, false}, nullptr, 113.4},
      {Which::Double, 1, {false, false}},  // nothing ticked: nothing printed
      {Which::Double,
       1,
       {false, true},
       wrongCode(0),
       0.0,
       u"Napačna koda namena (zgornji del), prosimo preverite."},
      {Which::Triple, 1, {false, true, false}, nullptr, 186.3},
      {Which::Triple, 2, {false, false, true}, nullptr, 285.5},
      {Which::Triple,
       0,
       {true, true, true},
       [](std::vector<FormPart>& parts) {
         parts[1].order.kodanamena = QStringLiteral("XXXX");
         parts[2].order.kodanamena = QStringLiteral("YYYY");
       },
       0.0,
       u"Napačna koda namena (srednji del), prosimo preverite."},
      {Which::Top,
       0,
       {},
       [](std::vector<FormPart>& parts) { parts[0].order.prejemnik.ref2 = QStringLiteral("12A4"); },
       0.0,
       u"Referenca po modelu SI12 lahko ima samo cifre."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.which)) + ", tab " + std::to_string(c.tab));
    const auto window = Make(c.which);
    std::vector<FormPart> parts = window->Parts();
    parts[std::size_t(c.tab)] = test::FullOcrPart();
    if (c.change) c.change(parts);
    window->SetParts(parts);
    // ticked follows tab order, but the triple window's middle tab is cTiskaj3 and its bottom tab
    // cTiskaj2. So {false, true, false} on the triple window ticks cTiskaj3.
    const char* boxes[] = {"cTiskaj1", c.which == Which::Triple ? "cTiskaj3" : "cTiskaj2",
                           "cTiskaj2"};
    for (std::size_t i = 0; i < c.ticked.size(); ++i)
      Control<QCheckBox>(*window, boxes[i])->setChecked(c.ticked[i]);
    // Counting from here keeps earlier prints out of this case's expectation.
    const int printed = m_sink.prints();
    m_messages.clear();
    Click(*window, "sbNatisni");
    if (c.message) {
      EXPECT_EQ(m_messages.texts(), QStringList{QString::fromUtf16(c.message)});
      EXPECT_EQ(m_messages.shown().value(0).kind, DialogKind::Warning);
    }
    // One print when a line is expected, none for a refusal or for nothing ticked.
    EXPECT_EQ(m_sink.prints(), printed + (c.ocrTop > 0 ? 1 : 0));
    if (c.ocrTop == 0) continue;
    // A successful print shows only the note that the sheet went to the printer.
    EXPECT_EQ(m_messages.texts(), QStringList{u"Poslano na tiskalnik »PDF«."_qs});
    const auto words = test::ReadPdfWords(m_sink.files().last());
    // The OCR line is found by the reference that FullOcrPart carries.
    const test::PdfWord* line = test::FindWord(words, QStringLiteral("0000000012343l"));
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->top, c.ocrTop, 0.1);
    // The other forms of the sheet stay blank: every word lies in this form.
    for (const test::PdfWord& w : words) {
      // Every word lies between 86 mm above and 12 mm below the line; for 261.9 that is 175.9 to
      // 273.9, inside this form's band.
      EXPECT_GT(w.top, c.ocrTop - 86.0) << w.text.toStdString();
      EXPECT_LT(w.top, c.ocrTop + 12.0) << w.text.toStdString();
    }
    EXPECT_EQ(window->Parts()[std::size_t(c.tab)].order.namen, test::FullOcrPart().order.namen)
        << "the window keeps its fields";
  }
}

// An amount the field cannot read is refused at print, never printed as
// another one; a picked payer (whose amount the OCR forms leave) keeps it.
TEST_F(OcrWindowTest, UnreadableAmountIsRefusedNotPrintedAsAnother) {
  // The picked payer has no amount, so picking must not touch what was typed into veZnesek.
  PayerEntry payer;
  payer.naziv = QStringLiteral("Ana Novak");
  payer.kodanamena = QStringLiteral("OTHR");
  SetPayerPicker([&](QWidget*) { return payer; });
  for (const Which which : {Which::Top, Which::Double, Which::Triple}) {
    SCOPED_TRACE(NameOf(which));
    const auto window = Make(which);
    std::vector<FormPart> parts = window->Parts();
    parts[0] = test::FullOcrPart();
    window->SetParts(parts);
    QLineEdit* amount = Control<QLineEdit>(*window, "veZnesek");
    amount->clear();
    // "12.500" cannot be read as one amount; picking leaves the text as typed.
    QTest::keyClicks(amount, "12.500");
    Click(*window, "sbIzberi");
    EXPECT_EQ(amount->text(), "12.500");
    EXPECT_EQ(window->Parts()[0].order.placnik.naziv, "Ana Novak");
    m_messages.clear();
    const int printed = m_sink.prints();
    Click(*window, "sbNatisni");
    // Nothing prints, and the single dialog shown is an Error.
    EXPECT_EQ(m_sink.prints(), printed);
    ASSERT_EQ(m_messages.shown().size(), 1);
    // Named by its part where the sheet has several.
    EXPECT_TRUE(m_messages.texts()[0].startsWith(
        (which == Which::Top ? u""_qs : u"Zgornji del: "_qs) + u"Znesek \"12.500\" je dvoumen"_qs))
        << m_messages.texts()[0].toStdString();
    EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Error);
  }
  SetPayerPicker(nullptr);
}

// With no part ticked, "Tiskaj!" neither prints an empty sheet nor does
// nothing without a word: it says why nothing is printed. The one rule of
// every window with print switches.
TEST_F(OcrWindowTest, WithNothingTickedItSaysNoPartIsChosen) {
  int windows = 0;
  // Only forms with at least one part that has a printBox are counted.
  for (const SheetForm* form : SheetForms()) {
    const auto& parts = form->window.parts;
    if (std::none_of(parts.begin(), parts.end(), [](const auto& p) { return p.printBox; }))
      continue;
    SCOPED_TRACE(form->name.toStdString());
    ++windows;
    EntryWindow window(*form);
    // Each part's print box is found by its name and unticked.
    for (const auto& part : parts) window.findChild<QCheckBox*>(part.printBox)->setChecked(false);
    m_messages.clear();
    Click(window, "sbNatisni");
    EXPECT_EQ(m_sink.prints() + m_sink.previews(), 0);
    EXPECT_EQ(m_messages.texts(),
              QStringList{u"Noben del obrazca ni izbran za tiskanje: obkljukajte, katere dele "
                          u"želite natisniti."_qs});
  }
  // The expected count is three.
  EXPECT_EQ(windows, 3);  // the triple QR, double and triple OCR windows
}

TEST_F(OcrWindowTest, CopyButtonsCopyOnePartOntoAnother) {
  const struct {
    Which which;
    const char* button;
    int from, to;
  } cases[] = {
      {Which::Double, "sbKopirajDol", 0, 1},     {Which::Double, "sbKopirajGor", 1, 0},
      {Which::Triple, "sbKopirajSredina", 0, 1}, {Which::Triple, "sbKopirajDol", 0, 2},
      {Which::Triple, "sbKopirajDol2", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const auto window = Make(c.which);
    std::vector<FormPart> parts = window->Parts();
    parts[std::size_t(c.from)] = test::FullOcrPart();
    window->SetParts(parts);
    const std::vector<FormPart> before = window->Parts();
    Click(*window, c.button);
    // After the click only part to changes, and it equals what part from held; every other part
    // stays as before.
    const std::vector<FormPart> after = window->Parts();
    for (std::size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i], i == std::size_t(c.to) ? before[std::size_t(c.from)] : before[i]) << i;
  }
}

TEST_F(OcrWindowTest, ShraniSavesThePayerOfTheTabShown) {
  // The payer register is a temporary database, so each case adds exactly one row to it.
  test::TempDatabase database;
  ASSERT_TRUE(database.ok()) << database.error().toStdString();
  const struct {
    Which which;
    int tab;
  } cases[] = {{Which::Top, 0}, {Which::Double, 1}, {Which::Triple, 1}, {Which::Triple, 2}};
  int saved = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.which)) + ", tab " + std::to_string(c.tab));
    const auto window = Make(c.which);
    std::vector<FormPart> parts = window->Parts();
    parts[std::size_t(c.tab)] = test::FullOcrPart();
    parts[std::size_t(c.tab)].order.placnik.naziv = QStringLiteral("Plačnik %1").arg(saved);
    window->SetParts(parts);
    // The single window has no tabs, so its only part is the one shown.
    if (auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pcOCR")))
      tabs->setCurrentIndex(c.tab);
    Click(*window, "sbShrani");
    const EntryList<PayerEntry> payers = LoadPayers(database.db());
    ASSERT_EQ(int(payers.rows.size()), ++saved);
    const PayerEntry& payer = payers.rows.back();
    EXPECT_EQ(payer.naziv, QStringLiteral("Plačnik %1").arg(saved - 1));
    // The reference comes from FullOcrPart, and no amount is saved with the payer.
    EXPECT_EQ(payer.ref2, QStringLiteral("12343"));
    EXPECT_FALSE(payer.hasZnesek);
  }
}

TEST_F(OcrWindowTest, StoredValuesAreEachWindowsOwn) {
  // Closing the shown window stores its values. The new window made afterwards shows what was
  // kept.
  const auto reopen = [](Which which, const std::function<void(EntryWindow&)>& change) {
    {
      const auto window = Make(which);
      window->show();
      change(*window);
      window->close();
    }
    return Make(which);
  };
  // Both single variants share what they keep.
  auto single = reopen(Which::Top, [](EntryWindow& w) {
    Control<QCheckBox>(w, "cNujno")->setChecked(true);
    Control<QCheckBox>(w, "cDatum1")->setChecked(false);
    Control<QLineEdit>(w, "ePrRef1")->setText(QStringLiteral("SI12"));
    Control<QLineEdit>(w, "ePrNaziv")->setText(QStringLiteral("ne ostane"));
  });
  // The bottom single window reads what the top one stored, because both use the AOcr1 section.
  single = Make(Which::Bottom);
  EXPECT_TRUE(Control<QCheckBox>(*single, "cNujno")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(*single, "cDatum1")->isChecked());
  EXPECT_EQ(Text(*single, "ePrRef1"), QStringLiteral("SI12"));
  // The recipient model is kept but the recipient name is not.
  EXPECT_EQ(Text(*single, "ePrNaziv"), QString());

  const auto twice = reopen(Which::Double, [](EntryWindow& w) {
    Control<QLineEdit>(w, "ePrRef12")->setText(QStringLiteral("SI00"));
    Control<QComboBox>(w, "cbPKoda2")->setCurrentIndex(3);
    Control<QCheckBox>(w, "cTiskaj1")->setChecked(false);
    Control<QCheckBox>(w, "cDatum2")->setChecked(false);
  });
  EXPECT_EQ(Text(*twice, "ePrRef12"), QStringLiteral("SI00"));
  EXPECT_EQ(Control<QComboBox>(*twice, "cbPKoda2")->currentIndex(), 3);
  EXPECT_FALSE(Control<QCheckBox>(*twice, "cTiskaj1")->isChecked());
  // The print box of the double window is kept; the date box is not.
  EXPECT_TRUE(Control<QCheckBox>(*twice, "cDatum2")->isChecked()) << "the date box is not kept";

  const auto thrice = reopen(Which::Triple, [](EntryWindow& w) {
    Control<QLineEdit>(w, "ePrRef12")->setText(QStringLiteral("SI00"));
    Control<QCheckBox>(w, "cIzjava3")->setChecked(true);
    Control<QCheckBox>(w, "cTiskaj3")->setChecked(false);
  });
  // The triple window keeps no model, so it starts again from "SI12".
  EXPECT_EQ(Text(*thrice, "ePrRef12"), QStringLiteral("SI12")) << "no model is kept";
  EXPECT_TRUE(Control<QCheckBox>(*thrice, "cIzjava3")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(*thrice, "cTiskaj3")->isChecked());
}

TEST_F(OcrWindowTest, NastavitveEditsTheKeysOfItsForm) {
  const struct {
    Which which;
    const char* form;
  } cases[] = {{Which::Bottom, "ocr1-bottom"}, {Which::Double, "ocr2"}, {Which::Triple, "ocr3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(NameOf(c.which));
    // The shower stands in for the dialog: it unticks cOCR and returns true, so the change is
    // taken. The form's own settings must then show the OCR line off.
    SetPrintSettingsShower([](TANastavitve& dialog) {
      auto* ocr = dialog.findChild<QCheckBox*>(QStringLiteral("cOCR"));
      EXPECT_TRUE(ocr && !ocr->isHidden());
      if (ocr) ocr->setChecked(false);
      return true;
    });
    Click(*Make(c.which), "sbNastavitve");
    EXPECT_FALSE(ReadPrintSettings(Form(c.form).settings).ocrLine);
  }
}

TEST_F(OcrWindowTest, MainWindowsButtonsOpenTheirWindows) {
  RegisterFormsFeatures();
  const struct {
    const SheetForm& form;
    const char* name;
    QString title;
    bool zgornji;
  } cases[] = {
      {Form("ocr1-top"), "AOcr1", QStringLiteral("A4 enojni UPN z OCR zgoraj"), true},
      {Form("ocr1-bottom"), "AOcr1", QStringLiteral("A4 enojni UPN z OCR spodaj"), false},
      {Form("ocr2"), "AOcr2", QStringLiteral("A4 dvojni UPN z OCR"), false},
      {Form("ocr3"), "AOcr3", QStringLiteral("A4 trojni UPN z OCR"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QString name;
    QString title;
    bool zgornji = false;
    // The timer fires once OpenFormWindow's modal loop runs. It records the window and closes it,
    // so OpenFormWindow returns instead of waiting for a user.
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      ASSERT_TRUE(shown);
      name = shown->objectName();
      title = shown->windowTitle();
      if (auto* window = qobject_cast<EntryWindow*>(shown))
        zgornji = window->form().name == "ocr1-top";
      shown->close();
    });
    OpenFormWindow(c.form, nullptr);
    EXPECT_EQ(name, QString::fromLatin1(c.name));
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(zgornji, c.zgornji);
  }
}

}  // namespace
}  // namespace nalogar
