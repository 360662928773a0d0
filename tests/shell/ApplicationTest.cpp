/*
 * Checks what SetUpApplication leaves on the running QApplication: the name used in captions,
 * Slovenian texts for Qt's own buttons, menus, print, preview, calendar and file dialogs, a
 * proportional interface font, and the byte counts of FileSizeText. Modal dialogs are examined
 * from a zero-delay QTimer::singleShot queued just before the call that opens them; that call
 * blocks in the dialog's own event loop until the queued lambda reads what it needs and rejects
 * the dialog. One test instead starts the built program as separate processes in a throwaway home
 * folder, to see a second start hand over to the first and a lock left by a killed process not
 * block the next start.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <memory>
#include <utility>

#include "platform/print/PrintOutput.h"
#include "shell/Application.h"
#include "shell/FileDialog.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  // Runs once, before the suite's first test, on the one shared qApp; every test below sees the
  // state it leaves, which is why tests that change the name or the font put them back.
  static void SetUpTestSuite() { SetUpApplication(*qApp); }
};

TEST_F(ApplicationTest, CaptionsGetNothingAppended) {
  EXPECT_EQ(QApplication::applicationName(), "Nalogar");
  // A display name the program set would stay when the name changes, and the
  // platform would append it to every caption ("Potrditev — Nalogar").
  QApplication::setApplicationName("Proba");
  EXPECT_EQ(QApplication::applicationDisplayName(), "Proba");
  // Restores the name, since qApp and its name are shared by every later test of the suite.
  QApplication::setApplicationName("Nalogar");
}

TEST_F(ApplicationTest, ThePreviewsToolbarSpeaksSlovenian) {
  const report::Report sheet(QStringLiteral("Izpis"));
  report::FixedPageRun run(sheet);
  QStringList hints;
  // Queued before ShowPreview, which does not return until the preview closes; the lambda runs
  // from the preview's own event loop, once the preview is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    // Only the first toolbar found is read; separators and actions without a tooltip are left out,
    // so the list holds the buttons' hints in toolbar order, and QStringList equality compares
    // that order too.
    for (QAction* action : dialog->findChild<QToolBar*>()->actions()) {
      if (!action->isSeparator() && !action->toolTip().isEmpty()) hints << action->toolTip();
    }
    // Closing the preview lets ShowPreview return, so the test can go on to compare the hints.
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

// The preview opens wide enough for its whole toolbar: no button waits in
// an overflow menu.
TEST_F(ApplicationTest, ThePreviewShowsItsWholeToolbar) {
  const report::Report sheet(QStringLiteral("Izpis"));
  report::FixedPageRun run(sheet);
  // Starts true, so a lambda that stops at its assertion and never reads the toolbar still fails
  // the test.
  bool overflow = true;
  int width = 0;
  int needed = 0;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    auto* toolbar = dialog->findChild<QToolBar*>();
    // QToolBar shows its extension button, with this object name, when not all of its actions fit;
    // a missing button counts as no overflow.
    const auto* more = toolbar->findChild<QToolButton*>("qt_toolbar_ext_button");
    overflow = more && more->isVisible();
    // The width and the size hint serve only the failure message, to show by how much the toolbar
    // falls short.
    width = toolbar->width();
    needed = toolbar->sizeHint().width();
    dialog->reject();
  });
  report::ShowPreview(run);
  EXPECT_FALSE(overflow) << "toolbar " << width << " wide, needs " << needed;
}

// Where fontconfig gives a fixed-pitch face for the default (no interface
// face installed), the windows take a proportional one of the same size.
TEST_F(ApplicationTest, TheWindowsTakeAProportionalFaceWhereTheDefaultIsFixedPitch) {
  const QFont before = QApplication::font();
  // The first family stands for a fixed-pitch default, the second for a proportional one; each
  // round sets it as the application font and runs SetUpApplication again over it.
  for (const char* family : {"Liberation Mono", "Liberation Sans"}) {
    QApplication::setFont(QFont(QString::fromLatin1(family), 11));
    SetUpApplication(*qApp);
    // QFontInfo reports the face actually matched, which may differ from the family the font asked
    // for, so the pitch check sees what the windows would show.
    const QFontInfo shown(QApplication::font());
    EXPECT_FALSE(shown.fixedPitch()) << family << " became " << shown.family().toStdString();
    EXPECT_EQ(QApplication::font().pointSize(), 11) << family;
    if (QString::fromLatin1(family) == QStringLiteral("Liberation Sans")) {
      EXPECT_EQ(shown.family(), QStringLiteral("Liberation Sans"))
          << "a proportional default stays";
    }
  }
  // Puts back the font the suite started with, since later tests share qApp.
  QApplication::setFont(before);
}

TEST_F(ApplicationTest, QtsTextsWithoutATranslationHaveTheProgramsOwn) {
  // The two buttons take their captions from Qt's translation lookup, so these show the program's
  // texts being answered for Qt's own strings.
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), u"V redu"_qs);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), u"Prekliči"_qs);
  QPlainTextEdit field;
  // createStandardContextMenu hands back a menu without a parent, owned by the caller; the
  // unique_ptr deletes it at the end of the test.
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList items;
  for (QAction* action : menu->actions()) {
    // section('\t', 0, 0) keeps only the part before the first tab, dropping the shortcut Qt
    // appends there and leaving the caption with its & mnemonic.
    if (!action->isSeparator()) items << action->text().section('\t', 0, 0);
  }
  EXPECT_EQ(items, (QStringList{u"&Razveljavi"_qs, u"&Uveljavi"_qs, u"&Izreži"_qs, u"S&kopiraj"_qs,
                                u"Pri&lepi"_qs, u"Izbriši"_qs, u"Izberi vse"_qs}));
  // The printer's properties with their job options (CUPS), the print and
  // page setup dialogs and the file dialog, where Qt's translation has no
  // text; the properties open only for a real printer, so by their texts.
  const struct {
    // The translation context Qt looks these texts up under, which is the name of the class that
    // shows them.
    const char* context;
    const char* text;
  } english[] = {
      {"QPrintPropertiesDialog", "Printer Properties"},
      {"QPrintPropertiesDialog", "Job Options"},
      {"QPrintPropertiesDialog", "Advanced Option Conflicts"},
      {"QCupsJobWidget", "Job Control"},
      {"QCupsJobWidget", "Scheduled printing:"},
      {"QCupsJobWidget", "Billing information:"},
      {"QCupsJobWidget", "Job priority:"},
      {"QCupsJobWidget", "Banner Pages"},
      {"QCupsJobWidget", "Print Immediately"},
      {"QCupsJobWidget", "Hold Indefinitely"},
      {"QCupsJobWidget", "Weekend (Saturday to Sunday)"},
      {"QCupsJobWidget", "Specific Time"},
      {"QCupsJobWidget", "Top Secret"},
      {"QPrintDialog", "Invalid Pages Definition"},
      {"QUnixPrintWidget", "Print To File ..."},
      {"QPageSetupWidget", "Units:"},
      {"QAbstractFileIconProvider", "Folder"},
      {"QFileDialog", "Are you sure you want to delete '%1'?"},
  };
  for (const auto& e : english) {
    // Looked up by context and English text, so texts of dialogs that cannot be opened here are
    // still checked; with no translator that knows them Qt returns the English text unchanged,
    // which the next check catches.
    const QString shown = QCoreApplication::translate(e.context, e.text);
    EXPECT_FALSE(shown.isEmpty()) << e.text;
    EXPECT_NE(shown, QString::fromLatin1(e.text)) << e.context << ": " << e.text;
  }
}

// The test's system locale is C, with English names, as on an English desktop.
TEST_F(ApplicationTest, DatePickersNameMonthsAndDaysInSlovenianWhateverTheSystemsLocale) {
  // Under a Slovenian system locale the names would come out Slovenian anyway, so the test means
  // something only where the locale is another.
  ASSERT_NE(QLocale::system().language(), QLocale::Slovenian);
  QCalendarWidget calendar;
  calendar.setSelectedDate(QDate(2024, 12, 13));
  calendar.show();
  // qt_calendar_monthbutton is the month button Qt puts in the calendar's navigation bar; it names
  // the month of the selected date.
  EXPECT_EQ(calendar.findChild<QToolButton*>("qt_calendar_monthbutton")->text(), "december");
  const QAbstractItemModel* days = calendar.findChild<QTableView*>()->model();
  QStringList header;
  // Row 0 of the calendar's table model holds the day names; with December 2024 selected, this
  // reads the header in the calendar's column order.
  for (int column = 1; column < days->columnCount(); ++column)  // after the week numbers
    header << days->index(0, column).data().toString();
  EXPECT_EQ(header, (QStringList{"pon.", "tor.", "sre.", u"čet."_qs, "pet.", "sob.", "ned."}));
}

TEST_F(ApplicationTest, TheFileDialogListsSizesKindsAndDatesInSlovenian) {
  const QTemporaryDir folder;
  // One folder and two files of 3 and 1536 bytes; 1536 is 1.5 × 1024, so its size reads with one
  // decimal in kilobytes, with a decimal comma.
  QDir(folder.path()).mkdir(u"Mapa plačnikov"_qs);
  for (const auto& [name, size] : {std::pair{"kratka.csv", 3}, std::pair{"placniki.csv", 1536}}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each QFile is closed when the loop body ends, so both files are complete before the dialog
    // lists them.
    file.write(QByteArray(size, 'x'));
  }
  const QString before = QDir::currentPath();
  // The dialog opens in the current folder, so switching to the temporary one makes it list
  // exactly the three entries made above; the old folder is set back once the dialog closes.
  QDir::setCurrent(folder.path());
  QList<QStringList> rows;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    // Qt's own, never the desktop's (GTK's follows the system's language).
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // treeView is the object name of the detail list in Qt's own file dialog; its columns 0 to 3
    // are name, size, kind and date.
    auto* list = dialog->findChild<QTreeView*>("treeView");
    const QAbstractItemModel* model = list->model();
    const auto cell = [&](int row, int column) {
      return model->index(row, column, list->rootIndex()).data().toString();
    };
    // The list is filled from a thread of its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return model->rowCount(list->rootIndex()) == 3 && !cell(2, 1).isEmpty(); }, 5000));
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
      rows << QStringList{cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3)};
    dialog->reject();
  });
  // Blocks until the queued lambda has read the rows and rejected the dialog.
  ChooseFile(nullptr, {false, "CSV", "csv", {}, {}});
  QDir::setCurrent(before);
  // Three rows only if the lambda got past its own assertion and the wait; otherwise the checks
  // below would index an empty list.
  ASSERT_EQ(rows.size(), 3);
  const QRegularExpression date("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$");
  // The folder comes first, with an empty size; the kind column is compared with the Slovenian
  // word for a folder.
  EXPECT_EQ(rows[0].mid(0, 3), (QStringList{u"Mapa plačnikov"_qs, "", "Mapa"}));
  EXPECT_EQ(rows[1].mid(0, 2), (QStringList{"kratka.csv", "3 bajti"}));
  // 1536 bytes shown as 1,5 kB: 1536 / 1024 = 1.5, rounded to one decimal with a comma.
  EXPECT_EQ(rows[2].mid(0, 2), (QStringList{"placniki.csv", "1,5 kB"}));
  for (const QStringList& row : rows) {
    EXPECT_TRUE(date.match(row[3]).hasMatch()) << row[3].toStdString();
    // The kind of a CSV file must not be Qt's English description.
    EXPECT_NE(row[2], "CSV document");
  }
}

// The real program, started twice on the same data: the second start calls
// the first forward and ends; a crashed program's lock does not keep the
// next start from opening.
TEST(OneProgramPerDataFolder, ASecondStartCallsTheFirstForwardAndACrashLeavesNoObstacle) {
  // The path of the built program is put together at compile time from NALOGAR_BINARY_DIR.
  const QString program = QStringLiteral(NALOGAR_BINARY_DIR "/src/nalogar");
  ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
  const QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // HOME and the three XDG folders all point into the temporary home, so settings, data folder,
  // log and lock all start fresh and go away with it.
  environment.insert("HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
  environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
  environment.insert("XDG_CACHE_HOME", home.filePath(".cache"));
  // The offscreen platform lets the program start without a display.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  {
    // Checked today already, so nothing goes out to the network.
    QSettings settings(home.filePath(".config/Velnik/Nalogar.conf"), QSettings::IniFormat);
    settings.setValue("UpdateCheck", QDate::currentDate().startOfDay().toString(Qt::ISODate));
  }
  // The data folder, under the XDG data folder set above, holds the log and the lock file.
  const QString folder = home.filePath(".local/share/Velnik/Nalogar/");
  // Reads the whole log again on each call, so the waits below can poll it for new lines.
  const auto log = [&] { return QString::fromLocal8Bit(test::ReadBytes(folder + "log")); };
  const auto start = [&](QProcess& process) {
    process.setProcessEnvironment(environment);
    process.start(program, {});
    // Gives the process up to 10 s to start; false fails the ASSERT at the call.
    return process.waitForStarted(10000);
  };

  QProcess first;
  ASSERT_TRUE(start(first));
  // Waits for exactly one start logged, so the second start meets a first program that has
  // finished starting.
  ASSERT_TRUE(QTest::qWaitFor([&] { return log().count("Zagon.") == 1; }, 30000))
      << log().toStdString();

  QProcess second;
  ASSERT_TRUE(start(second));
  // The second start must end by itself, within 15 s, with a normal exit and code 0.
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // The first program logs that it was called to the foreground, proof that the second reached it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().contains("v ospredje"); }, 10000))
      << log().toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);
  // Still one start logged: the second never went through a start of its own.
  EXPECT_EQ(log().count("Zagon."), 1);

  first.kill();  // as a crash ends it: the lock file stays
  ASSERT_TRUE(first.waitForFinished(10000));
  // The killed program had no chance to remove its lock file, so the next start meets a lock that
  // nobody holds.
  EXPECT_TRUE(QFile::exists(folder + "nalogar.lock"));
  QProcess third;
  ASSERT_TRUE(start(third));
  // A second logged start shows the third program opened despite the stale lock.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().count("Zagon.") == 2; }, 30000))
      << log().toStdString();
  EXPECT_EQ(third.state(), QProcess::Running);
  third.kill();
  third.waitForFinished(10000);
}

TEST(FileSizeText, CountsBytesInSlovenianAndLargerSizesInKilobytesAndMegabytes) {
  const struct {
    qint64 bytes;
    const char* text;
  } cases[] = {{0, "0 bajtov"},  {1, "1 bajt"},     {2, "2 bajta"},      {4, "4 bajti"},
               {5, "5 bajtov"},  {101, "101 bajt"}, {112, "112 bajtov"}, {1023, "1023 bajtov"},
               {1024, "1,0 kB"}, {1536, "1,5 kB"},  {5000000, "4,8 MB"}};
  // Slovenian uses a form per count ending: 1 and 101 take the singular, 2 the dual, 3 and 4 the
  // plural, and 0, 5 and up, and 112 (the teens) the genitive plural; up to 1023 bytes are
  // counted, from 1024 up sizes go to kB, and 5000000 / 1048576 ≈ 4.77 rounds to 4,8 MB.
  for (const auto& c : cases) EXPECT_EQ(FileSizeText(c.bytes).toStdString(), c.text) << c.bytes;
}

}  // namespace
}  // namespace nalogar
