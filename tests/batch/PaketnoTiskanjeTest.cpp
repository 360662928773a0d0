// The batch window: its controls, marking, the checks before a run, the
// question, and what the run hands to the print seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "batch/BatchFeatures.h"
#include "batch/BatchFixture.h"
#include "batch/BatchPayers.h"
#include "batch/PaketnoTiskanje.h"
#include "platform/print/PrintOutput.h"
#include "platform/settings/SettingsKeys.h"
#include "shell/Features.h"
#include "shell/FileDialog.h"
#include "support/Controls.h"
#include "support/ScriptedPresenter.h"
#include "support/TempDatabase.h"

namespace nalogar {
namespace {

using test::Click;
using test::Control;

// Each test gets a temporary database holding five payers. The account picker and the print sink
// are redirected to the members below, and TearDown resets every seam to nullptr so that no hook
// outlives the test.
class PaketnoTiskanjeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database.ok()) << database.error().toStdString();
    // The result of StorePayer must be false for every stored payer; any other result stops SetUp.
    for (const PayerEntry& payer : test::Payers(QStringLiteral("Ana Bor Cene Dana Eva")))
      ASSERT_FALSE(StorePayer(payer));
    // The lambda reads the member at call time, so a test that resets or reassigns account changes
    // what the next recipient choice returns.
    SetAccountPicker([this](QWidget*) { return account; });
    report::SetPrintSink(&sink);
  }
  void TearDown() override {
    SetAccountPicker(nullptr);
    SetFileChooser(nullptr);
    report::SetPrintSink(nullptr);
  }

  // Emitting clicked directly needs no shown window or mouse event; column 2 holds the payer name.
  static void ClickRow(TAPaketnoTiskanje& window, int row) {
    auto* grid = Control<QTableView>(window, "JvDBGridPaketno");
    emit grid->clicked(grid->model()->index(row, 2));
  }
  static void ChooseType(TAPaketnoTiskanje& window, const char* button) {
    Control<QRadioButton>(window, button)->click();
  }

  test::TempDatabase database;
  // An empty optional is what the picker returns for a cancelled choice.
  std::optional<AccountEntry> account = test::Recipient();
  QTemporaryDir dir;
  // Members are built in declaration order, so dir exists before the sink is given its path.
  test::PdfFilePrintSink sink{dir.path()};
  // Records the payer names on each sheet the sink receives, in the order they are printed.
  test::PayerPages payers{sink};
  test::ScriptedPresenter messages;
};

TEST_F(PaketnoTiskanjeTest, OpensWithTheRegistersPayersUnmarkedAndTheDefaults) {
  TAPaketnoTiskanje window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Paketno tiskanje"));
  EXPECT_GE(window.minimumWidth(), 1100);
  EXPECT_TRUE(Control<QLabel>(window, "lUvod")->text().startsWith(u"Paketno tiskanje vam"_qs));
  const auto* grid = Control<QTableView>(window, "JvDBGridPaketno");
  // Rows keep the order the payers were stored in, so row 2 is the third name.
  ASSERT_EQ(grid->model()->rowCount(), 5);
  EXPECT_EQ(grid->model()->index(2, 2).data().toString(), QStringLiteral("Cene"));
  EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Izbran"));
  EXPECT_EQ(grid->model()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Referenca"));
  EXPECT_TRUE(window.Payers().Marked().isEmpty());
  // The default deadline is fourteen days after today.
  EXPECT_EQ(Control<QDateEdit>(window, "dtRok")->date(), QDate::currentDate().addDays(14));
  const BatchOptions options = window.Options();
  // No form is chosen until one of the type radio buttons is clicked.
  EXPECT_EQ(options.form, nullptr);
  EXPECT_FALSE(options.tiskajRok || options.preview || options.naslov || options.rtf);
  EXPECT_EQ(options.firstPart, 1);
  EXPECT_EQ(window.Recipient().id, 0);
  EXPECT_TRUE(Control<QLabel>(window, "lPrNaziv")->text().isEmpty());
  // Where to start on the first sheet is a choice of the triple sheets only.
  EXPECT_FALSE(Control<QComboBox>(window, "cbZacetek")->isEnabled());
  ChooseType(window, "rbTrojni");
  EXPECT_TRUE(Control<QComboBox>(window, "cbZacetek")->isEnabled());
  ChooseType(window, "rbEnojni");
  EXPECT_FALSE(Control<QComboBox>(window, "cbZacetek")->isEnabled());
}

TEST_F(PaketnoTiskanjeTest, AClickMarksOrUnmarksARowAndTheButtonsMarkAllOrInvert) {
  TAPaketnoTiskanje window;
  const auto marked = [&] {
    QStringList names;
    for (const PayerEntry& p : window.Payers().Marked()) names << p.naziv;
    return names.join(QLatin1Char(' '));
  };
  ClickRow(window, 1);
  ClickRow(window, 3);
  EXPECT_EQ(marked(), QStringLiteral("Bor Dana"));
  const QAbstractItemModel* model = Control<QTableView>(window, "JvDBGridPaketno")->model();
  // A marked row gets this background colour; an unmarked row has no background value at all.
  EXPECT_EQ(model->index(1, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(227, 253, 229));
  EXPECT_FALSE(model->index(0, 4).data(Qt::BackgroundRole).isValid());
  EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
  ClickRow(window, 1);
  EXPECT_EQ(marked(), QStringLiteral("Dana"));
  // With only Dana marked, inverting marks the other four.
  Click(window, "sbObrni");
  EXPECT_EQ(marked(), QStringLiteral("Ana Bor Cene Eva"));
  Click(window, "sbVse");
  EXPECT_EQ(marked(), QStringLiteral("Ana Bor Cene Dana Eva"));
  // Inverting when every row is marked leaves none marked.
  Click(window, "sbObrni");
  EXPECT_EQ(marked(), QString());
}

// As a click does: Space on the current row; and what marks rows in any list.
TEST_F(PaketnoTiskanjeTest, TheKeyboardMarksRowsAsAClickDoes) {
  TAPaketnoTiskanje window;
  window.show();
  auto* grid = Control<QTableView>(window, "JvDBGridPaketno");
  grid->setFocus();
  const auto marked = [&] {
    QString marks;
    for (int row = 0; row < window.Payers().rowCount(); ++row)
      marks += window.Payers().IsMarked(row) ? QLatin1Char('x') : QLatin1Char('.');
    return marks;
  };
  const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(grid, Qt::Key(key), modifiers);
  };
  press(Qt::Key_Space);  // the current row is the first when the window opens
  EXPECT_EQ(marked(), QStringLiteral("x...."));
  press(Qt::Key_Down);
  press(Qt::Key_Space);
  EXPECT_EQ(marked(), QStringLiteral("xx..."));
  press(Qt::Key_Space);
  EXPECT_EQ(marked(), QStringLiteral("x...."));
  // From row 1, two Shift+Down presses also mark rows 2 and 3 and leave the current row at 3.
  press(Qt::Key_Down, Qt::ShiftModifier);
  press(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(marked(), QStringLiteral("xxxx."));
  EXPECT_EQ(grid->currentIndex().row(), 3);
  press(Qt::Key_Home);
  // Ctrl+Space toggles only the current row, so row 0 is unmarked while rows 1 to 3 stay marked.
  press(Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(marked(), QStringLiteral(".xxx."));
  // Shift+End marks from the current row through the last row and moves the current row to the
  // end.
  press(Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(marked(), QStringLiteral("xxxxx"));
  EXPECT_EQ(grid->currentIndex().row(), 4);
  // Space unmarks row 4; Ctrl+A then marks every row again.
  press(Qt::Key_Space);
  press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(marked(), QStringLiteral("xxxxx"));
}

// At the window's least width every column title stands whole.
TEST_F(PaketnoTiskanjeTest, EveryColumnTitleFitsItsColumn) {
  TAPaketnoTiskanje window;
  // Showing the window at its minimum size lays out the header before the widths are compared.
  window.resize(window.minimumSize());
  window.show();
  const QHeaderView* header = Control<QTableView>(window, "JvDBGridPaketno")->horizontalHeader();
  for (int column = 0; column < header->count(); ++column)
    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
        << header->model()->headerData(column, Qt::Horizontal).toString().toStdString();
}

TEST_F(PaketnoTiskanjeTest, ChecksComeInOrderThenTheQuestionThenTheRun) {
  TAPaketnoTiskanje window;
  const auto tiskaj = [&] {
    // Clearing first makes each call return only the messages from that one click.
    messages.clear();
    Click(window, "sbTiskaj");
    return messages.texts();
  };
  // The checks run in a fixed order: recipient, then form type, then marked payers. The first one
  // that fails shows a single message and stops the run.
  EXPECT_EQ(tiskaj(), QStringList{u"Prejemnik še ni izbran."_qs});
  account.reset();  // a cancelled choice keeps what there was
  Click(window, "sbPrejemnik");
  EXPECT_EQ(window.Recipient().id, 0);
  account = test::Recipient();
  Click(window, "sbPrejemnik");
  EXPECT_EQ(Control<QLabel>(window, "lPrNaziv")->text(), QStringLiteral(u"Društvo Žerjav"));
  EXPECT_EQ(Control<QLabel>(window, "lPrIBAN")->text(), QStringLiteral("029220012345670"));
  EXPECT_EQ(tiskaj(), QStringList{u"Tip položnice še ni izbran."_qs});
  ChooseType(window, "rbTrojni");
  EXPECT_EQ(tiskaj(), QStringList{u"Noben plačnik ni izbran."_qs});

  ClickRow(window, 0);
  ClickRow(window, 2);
  ClickRow(window, 4);
  // Scripts the reply to the next confirmation. With "no", the sink receives nothing.
  messages.Answer(false);  // "Ne": nothing is printed
  const QStringList asked = tiskaj();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith(u"Natisnili boste 3 plačnike na položnico tipa Trojni QR."_qs));
  EXPECT_EQ(messages.shown()[0].kind, DialogKind::Confirmation);
  EXPECT_EQ(sink.prints(), 0);

  // With index 1 on a triple sheet, the first sheet starts at its second part. Three payers then
  // fill sheet one as empty, Ana, Cene and sheet two as Eva, empty, empty, which makes two sheets.
  Control<QComboBox>(window, "cbZacetek")->setCurrentIndex(1);
  messages.Answer(true);
  const QStringList done = tiskaj();
  EXPECT_EQ(payers.pages, (QList<QStringList>{{"", "Ana", "Cene"}, {"Eva", "", ""}}));
  ASSERT_EQ(done.size(), 2);
  // The second message is the summary, with the printer name and the sheet count.
  EXPECT_EQ(done[1], QStringLiteral(u"Poslano na tiskalnik »PDF«, listov: 2."));
  // What went out is no longer marked: "Tiskaj!" again prints nobody twice.
  EXPECT_TRUE(window.Payers().Marked().isEmpty());
}

TEST_F(PaketnoTiskanjeTest, ALongRunShowsItsProgressAndPrekliciStopsIt) {
  TAPaketnoTiskanje window;
  window.show();
  Click(window, "sbPrejemnik");
  ChooseType(window, "rbEnojni");
  Click(window, "sbVse");
  // The dialog is up while the printer job runs: stop after the first sheet.
  bool seen = false;
  // The sink calls this while printing a sheet, so the progress dialog is looked up by its object
  // name while it is still open.
  sink.onPrint = [&] {
    auto* progress = window.findChild<QProgressDialog*>("dlgNapredek");
    ASSERT_TRUE(progress);
    seen = true;
    // Its caption stands whole in a title bar of a bold face a quarter
    // larger than the window's, beside an icon and three buttons.
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Paketno tiskanje"));
    QFont title = progress->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    EXPECT_GE(progress->width(),
              QFontMetrics(title).horizontalAdvance(progress->windowTitle()) + 4 * 28);
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), QStringLiteral(u"Prekliči"));
    // Cancelling during the first sheet leaves one printed sheet of the five.
    cancel->click();
  };
  messages.Answer(true);
  Click(window, "sbTiskaj");
  EXPECT_TRUE(seen);
  EXPECT_EQ(payers.pages.size(), 1);
  // The run shows two messages: the question, then the stop warning.
  ASSERT_EQ(messages.shown().size(), 2);
  EXPECT_TRUE(messages.shown()[1].text.startsWith(
      QStringLiteral(u"Tiskanje je bilo ustavljeno. Na tiskalnik je bilo poslanih 1 od 5 "
                     u"listov.\r\n\r\nNaslednji list bi se začel s plačnikom »")));
  EXPECT_EQ(messages.shown()[1].kind, DialogKind::Warning);
  // The progress dialog no longer exists once the run returns.
  EXPECT_FALSE(window.findChild<QProgressDialog*>("dlgNapredek"));
  // The printed payer is no longer marked: the marked ones are what is left.
  EXPECT_EQ(window.Payers().Marked().size(), 4);
  EXPECT_FALSE(window.Payers().IsMarked(0));
}

TEST_F(PaketnoTiskanjeTest, TheRtfRowComesAndGoesAndOnlyTwoChoicesAreRemembered) {
  {
    TAPaketnoTiskanje window;
    window.show();
    const int height = window.height();
    const int gridHeight = Control<QWidget>(window, "JvDBGridPaketno")->height();
    EXPECT_FALSE(Control<QWidget>(window, "pRTF")->isVisible());
    Control<QCheckBox>(window, "cRTF")->setChecked(true);
    EXPECT_TRUE(Control<QWidget>(window, "pRTF")->isVisible());
    // The row takes its room from the list; the window keeps its size.
    EXPECT_EQ(window.height(), height);
    EXPECT_LE(Control<QWidget>(window, "JvDBGridPaketno")->height(),
              gridHeight - TAPaketnoTiskanje::kRtfRowHeight);
    SetFileChooser([&](QWidget*, const FileDialogRequest&) { return dir.filePath("pismo.rtf"); });
    Click(window, "sbTekst");
    EXPECT_EQ(Control<QLineEdit>(window, "eRTF")->text(), dir.filePath("pismo.rtf"));
    EXPECT_TRUE(window.Options().rtf);
    Control<QCheckBox>(window, "cRTF")->setChecked(false);
    EXPECT_FALSE(Control<QWidget>(window, "pRTF")->isVisible());
    EXPECT_EQ(window.height(), height);

    // All four boxes are checked before closing. The second window restores only preview and
    // address, and comes back with deadline and RTF unchecked.
    for (const char* check : {"cPredogled", "cNaslov", "cRok", "cRTF"})
      Control<QCheckBox>(window, check)->setChecked(true);
    window.close();
  }
  TAPaketnoTiskanje window;
  const BatchOptions options = window.Options();
  EXPECT_TRUE(options.preview);
  EXPECT_TRUE(options.naslov);
  EXPECT_FALSE(options.tiskajRok);
  EXPECT_FALSE(Control<QCheckBox>(window, "cRTF")->isChecked());
}

// Closed with the RTF row shown, the window keeps the size it was closed at,
// and so reopens at it (placement as WindowStateTest shows): the row never
// adds to what is kept.
TEST_F(PaketnoTiskanjeTest, TheSizeKeptIsTheSizeItWasClosedAtWithTheRtfRowOrWithout) {
  // The height is read back under the window's own settings key after each close.
  const SettingsStore store;
  for (const int userHeight : {560, 630, 700}) {
    SCOPED_TRACE(userHeight);
    TAPaketnoTiskanje window;
    window.show();
    // Resizing before showing the RTF row shows that the row takes its room from inside the
    // window, so the stored height equals the user's height.
    window.resize(window.width(), userHeight);
    Control<QCheckBox>(window, "cRTF")->setChecked(true);
    EXPECT_EQ(window.height(), userHeight);
    window.close();
    EXPECT_EQ(store.ReadInteger(QStringLiteral("APaketnoTiskanje\\Height"), 0), userHeight);
  }
}

// The main window and the payers register open it through the registry.
TEST_F(PaketnoTiskanjeTest, TheFeatureOpensAFreshWindowModally) {
  RegisterBatchFeatures();
  int rows = -1;
  // The zero timer fires once OpenFeature's modal loop is running. It records the row count and
  // rejects the window to end the loop; if no batch window is modal, rows stays -1 and the check
  // fails.
  QTimer::singleShot(0, [&] {
    if (auto* window = qobject_cast<TAPaketnoTiskanje*>(QApplication::activeModalWidget())) {
      rows = window->Payers().rowCount();
      window->reject();
    }
  });
  OpenFeature(Feature::Batch, nullptr);
  EXPECT_EQ(rows, 5);
  // Sets the Batch entry back to nullptr, so later tests do not reach this window through the
  // registry.
  RegisterFeature(Feature::Batch, nullptr);
}

TEST_F(PaketnoTiskanjeTest, IntoAPdfFileTheRunAsksForTheFileAndTheSummaryNamesIt) {
  TAPaketnoTiskanje window;
  Click(window, "sbPrejemnik");
  ChooseType(window, "rbEnojni");
  ClickRow(window, 0);
  ClickRow(window, 1);
  auto* form = Control<QCheckBox>(window, "cObrazec");
  // The form box is checked but locked until PDF output is chosen, and PDF output locks the
  // preview box instead.
  EXPECT_TRUE(form->isChecked());  // the blank form behind unless the user said otherwise
  EXPECT_FALSE(form->isEnabled());
  Control<QCheckBox>(window, "cPDF")->setChecked(true);
  EXPECT_TRUE(form->isEnabled());
  EXPECT_FALSE(Control<QCheckBox>(window, "cPredogled")->isEnabled());
  form->setChecked(false);
  // Unchecking the form box writes the setting at once, before any run.
  EXPECT_FALSE(SettingsStore().Read(keys::pdf::ObrazecVOzadju));

  // An empty path is a cancelled file choice. The question is still asked, but no summary follows,
  // because nothing ran.
  QString answer;  // a cancelled file choice runs nothing
  SetFileChooser([&](QWidget*, const FileDialogRequest&) { return answer; });
  messages.Answer(true);
  Click(window, "sbTiskaj");
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts()[0].endsWith(
      u"Položnice se bodo zapisale v datoteko PDF, brez obrazca.\r\n\r\nŽelite nadaljevati?"_qs));

  // The chosen path has no extension; the run adds ".pdf" itself.
  answer = dir.filePath(QStringLiteral("paket"));
  messages.clear();
  messages.Answer(true);
  Click(window, "sbTiskaj");
  const QString pdf = answer + QStringLiteral(".pdf");
  EXPECT_TRUE(QFile::exists(pdf));
  // Writing the PDF file sends nothing to the printer sink.
  EXPECT_EQ(sink.prints(), 0);
  ASSERT_EQ(messages.shown().size(), 2);
  EXPECT_EQ(
      messages.shown()[1].text,
      QStringLiteral(u"Zapisano v datoteko »%1«, listov: 2.").arg(QDir::toNativeSeparators(pdf)));
  EXPECT_EQ(messages.shown()[1].kind, DialogKind::Information);
}

}  // namespace
}  // namespace nalogar
