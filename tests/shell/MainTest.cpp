/*
 * Drives TAMain, the main window, through its start: preparing the data folder, database, settings
 * and log, opening the form chosen for the start, the daily and the manual update checks, and what
 * it does with an empty, newer, damaged, locked or unwritable database file. Windows and the
 * version check are replaced by counting callbacks through RegisterFeature, RegisterFormWindows
 * and RegisterNewVersionCheck, while test::ScriptedPresenter records each message and gives back a
 * scripted answer, so no real dialog blocks. Some tests call the window's Timer methods directly
 * instead of waiting for them to run on their own. Each StartTest begins with cleared settings and
 * no data folder, and TearDown removes the window, the connection and every registration so the
 * next test starts without them. Two tests outside the fixture cover moving old settings and
 * RunGuarded.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <functional>
#include <memory>
#include <stdexcept>

#include "core/Version.h"
#include "platform/DataFolder.h"
#include "platform/db/Database.h"
#include "sheets/SheetForms.h"
#include "shell/Application.h"
#include "shell/Features.h"
#include "shell/Main.h"
#include "shell/SettingsMigration.h"
#include "support/ScriptedPresenter.h"
#include "support/TestFiles.h"

using namespace nalogar;

namespace {

// What the status bar shows after a start at schema version 3.
const QString kStatusVersion = QString("Nalogar v%1 b4").arg(kVersionText);

// All seven features; TearDown unregisters each, and one test registers a counter for each.
constexpr Feature kAllFeatures[] = {
    Feature::Payers,  Feature::Accounts,       Feature::Batch,    Feature::PrintHistory,
    Feature::Updater, Feature::MessageToMaker, Feature::AboutCard};

// Copies every key and value of the settings store into a map, so two snapshots can be compared
// whole with ==.
QMap<QString, QVariant> AllSettings() {
  QSettings store("Velnik", "Nalogar");
  QMap<QString, QVariant> values;
  for (const QString& key : store.allKeys()) values[key] = store.value(key);
  return values;
}

// Every test starts like a machine that never ran the program: no settings,
// no data folder, no features, and a working folder of its own.
class StartTest : public ::testing::Test {
 protected:
  // Both the current and the earlier settings store are cleared; the earlier one is the source
  // MigrateOldSettings reads from.
  void SetUp() override {
    QSettings("Velnik", "Nalogar").clear();
    QSettings("Orbedat", "Nalogar").clear();
    // Paths are built by appending file names straight to DataFolderPath(), as in DatabasePath().
    QDir(DataFolderPath()).removeRecursively();
    m_oldCurrent = QDir::currentPath();
    // The working folder becomes a temporary one of the test's own, so files placed there cannot
    // be anything else's.
    QDir::setCurrent(m_work.path());
  }
  void TearDown() override {
    // Same order as in Start: the window is destroyed before the database connection is closed.
    m_window.reset();
    CloseDatabase();
    // The registered counters capture references into this fixture, so they are all removed before
    // the fixture itself is destroyed.
    for (Feature f : kAllFeatures) RegisterFeature(f, nullptr);
    RegisterFormWindows(nullptr);
    RegisterNewVersionCheck(nullptr);
    QDir::setCurrent(m_oldCurrent);
  }

  // Each call is a fresh start on the same settings and data: any earlier window is destroyed and
  // its connection closed first. The returned reference stays valid only until the next Start or
  // TearDown.
  TAMain& Start() {
    m_window.reset();
    CloseDatabase();
    m_window = std::make_unique<TAMain>();
    return *m_window;
  }

  // Registers a feature that only counts how often it was opened.
  int& Count(Feature feature) {
    // operator[] creates the entry at 0; std::map references stay valid as other entries are
    // added, which the captured reference relies on.
    int& count = m_opened[feature];
    RegisterFeature(feature, [&count](QWidget*) { ++count; });
    return count;
  }
  // The same for the window of a form, by the form's name.
  int& Count(const QString& form) {
    // One callback serves every form and counts by name, so registering it again for another form
    // changes nothing but the entry returned.
    RegisterFormWindows(
        [this](const SheetForm& opened, QWidget*) { ++m_formsOpened[opened.name]; });
    return m_formsOpened[form];
  }

  QString DatabasePath() const { return DataFolderPath() + "podatki.dat"; }
  // Looks up the status-bar label by its object name and returns its current text.
  QString Status(const char* panel) const { return m_window->findChild<QLabel*>(panel)->text(); }

  // Records each message the window shows and returns the answers set with Answer; tests read them
  // back through shown() and texts().
  test::ScriptedPresenter m_messages;
  QTemporaryDir m_work;
  QString m_oldCurrent;
  // Declared after m_messages, so when the fixture is destroyed the window goes before the
  // presenter.
  std::unique_ptr<TAMain> m_window;
  std::map<Feature, int> m_opened;
  std::map<QString, int> m_formsOpened;
};

TEST_F(StartTest, FirstStartPreparesEverythingAndASecondChangesNothing) {
  TAMain& window = Start();
  EXPECT_TRUE(m_messages.shown().isEmpty());
  // kStatusVersion is built from kVersionText, so the status text follows the program's version.
  EXPECT_EQ(Status("StatusVerzija"), kStatusVersion);
  // The clock writes dates as dd.mm.yyyy whatever the regional format.
  EXPECT_TRUE(Status("StatusUra").startsWith(QDate::currentDate().toString("dd.MM.yyyy") + ' '))
      << Status("StatusUra").toStdString();
  EXPECT_TRUE(window.DatabaseReady());

  const QString log = QString::fromLocal8Bit(test::ReadBytes(DataFolderPath() + "log"));
  // The log holds exactly one line: a timestamp, the start entry and a CRLF line end.
  EXPECT_TRUE(
      QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d-\d\d-\d\d: Zagon\.\r\n$)").match(log).hasMatch())
      << log.toStdString();

  QSqlQuery query(QSqlDatabase::database("podatki"));
  ASSERT_TRUE(query.exec("select verzija from razno") && query.next());
  // The first start writes a fresh database at its current schema version.
  EXPECT_EQ(query.value(0).toInt(), 4);

  const QSettings raw("Velnik", "Nalogar");
  EXPECT_EQ(raw.value("RegVer").toInt(), 1);
  EXPECT_EQ(raw.value("Ocr2/ZamikLevo").toInt(), 0);
  EXPECT_EQ(raw.value("Ocr2/ZamikGor").toInt(), 0);
  EXPECT_TRUE(raw.value("Ocr2/Predogled").toBool());
  EXPECT_TRUE(raw.value("Ocr2/TiskajOCR").toBool());
  // The start choice is not stored until the user makes one; the selector still shows its first
  // item.
  EXPECT_FALSE(raw.contains("Odpri"));
  EXPECT_EQ(window.findChild<QComboBox*>("cbOdpri")->currentIndex(), 0);

  // The snapshots are taken with the window gone and the file closed, so the bytes read are all
  // that is on disk.
  m_window.reset();
  CloseDatabase();
  const QByteArray database = test::ReadBytes(DatabasePath());
  const auto settings = AllSettings();
  Start();
  CloseDatabase();
  // A second start rewrites nothing: the database is byte for byte the same and the settings are
  // equal; only the log gains a line.
  EXPECT_EQ(test::ReadBytes(DatabasePath()), database);
  EXPECT_EQ(AllSettings(), settings);
  EXPECT_EQ(QString::fromLocal8Bit(test::ReadBytes(DataFolderPath() + "log")).count("Zagon."), 2);
  EXPECT_EQ(Status("StatusVerzija"), kStatusVersion);
}

TEST_F(StartTest, ChosenFormOpensAfterOneSecondAndTheAccountQuestionFollows) {
  int& qr1 = Count(u"qr1"_qs);
  int& accounts = Count(Feature::Accounts);
  // Value 2 opens the qr1 form, as the selector test's table shows.
  QSettings("Velnik", "Nalogar").setValue("Odpri", 2);
  // Yes to the account question, which is why the accounts window counts one.
  m_messages.Answer(true);
  QElapsedTimer clock;
  // Started before the window is made, so elapsed times are measured from the start.
  clock.start();
  Start().show();
  // Waits for a condition. The machine may be busy and Qt's timers may fire
  // up to 5 % early, so only a loose lower bound of the time is checked.
  const auto waitFor = [&](const std::function<bool()>& done) {
    while (!done() && clock.elapsed() < 10000) QTest::qWait(10);
    return clock.elapsed();
  };
  // At least 900 ms for a form that opens after one second, leaving room for Qt timers that fire
  // early.
  EXPECT_GE(waitFor([&] { return qr1 == 1; }), 900);
  EXPECT_TRUE(m_messages.shown().isEmpty());
  // At least 1800 ms: the question follows the form about a second later.
  EXPECT_GE(waitFor([&] { return !m_messages.shown().isEmpty(); }), 1800);
  EXPECT_EQ(m_messages.texts(),
            QStringList{"Seznam vaših TRR je prazen. Želite sedaj dodati račun?"});
  EXPECT_EQ(accounts, 1);
  // The form opened once, not again when the question came.
  EXPECT_EQ(qr1, 1);
}

TEST_F(StartTest, StartSelectorOpensTheWindowOfEachValue) {
  // The values stored by earlier versions keep their forms.
  const std::pair<int, const char*> cases[] = {{1, "qr3"},  {2, "qr1"},      {3, "ocr2"},
                                               {4, "ocr3"}, {5, "ocr1-top"}, {6, "ocr1-bottom"}};
  // A counter for every feature and every form, so any window opened by mistake adds to the total
  // checked at the end.
  for (Feature f : kAllFeatures) Count(f);
  for (const SheetForm* form : SheetForms()) Count(form->name);
  TAMain& window = Start();
  auto* selector = window.findChild<QComboBox*>("cbOdpri");
  for (const auto& [value, feature] : cases) {
    // Emitting activated stands for the user picking an item; the window stores the value at once.
    emit selector->activated(value);
    EXPECT_EQ(QSettings("Velnik", "Nalogar").value("Odpri").toInt(), value);
    // Called directly, it opens the form of the stored value without waiting.
    window.TimerOdpriTimer();
    EXPECT_EQ(m_formsOpened[QString::fromLatin1(feature)], 1) << value;
  }
  // 0 and the values outside the table, 7 and -1, open nothing, and a new window shows the first
  // item.
  for (int value : {0, 7, -1}) {
    QSettings("Velnik", "Nalogar").setValue("Odpri", value);
    m_window->TimerOdpriTimer();  // each round starts a new window
    EXPECT_EQ(Start().findChild<QComboBox*>("cbOdpri")->currentIndex(), 0) << value;
  }
  int total = 0;
  for (const auto& [feature, count] : m_opened) total += count;
  for (const auto& [form, count] : m_formsOpened) total += count;
  // Six opened windows in all: one for each case in the table, none for 0, 7 or -1.
  EXPECT_EQ(total, 6);
}

// Only Payers and PrintHistory are registered; every other button and menu item is left disabled.
TEST_F(StartTest, ButtonsOfMissingWindowsAreShownDisabled) {
  int& payers = Count(Feature::Payers);
  int& history = Count(Feature::PrintHistory);
  TAMain& window = Start();
  window.show();
  window.findChild<QToolButton*>("sbZgodovina")->click();
  EXPECT_EQ(history, 1);
  auto* sbPlacniki = window.findChild<QToolButton*>("sbPlacniki");
  auto* sbQr3 = window.findChild<QToolButton*>("sbQr3");
  EXPECT_TRUE(sbPlacniki->isEnabled());
  EXPECT_TRUE(sbQr3->isVisible());
  EXPECT_FALSE(sbQr3->isEnabled());
  // AboutCard has no registered window; miPreveri stays disabled because no version check is
  // registered in this test.
  EXPECT_FALSE(window.findChild<QAction*>("miVizitka")->isEnabled());
  EXPECT_TRUE(window.findChild<QAction*>("miPlacniki")->isEnabled());
  EXPECT_FALSE(window.findChild<QAction*>("miPreveri")->isEnabled());
  sbPlacniki->click();
  window.findChild<QAction*>("miPlacniki")->trigger();
  // The button and the menu item open the same window: two clicks count two.
  EXPECT_EQ(payers, 2);
}

// The main window offers every form of the register of forms: its button
// opens the form's window, and the start-up list names it at its value.
TEST_F(StartTest, EveryFormOfTheRegisterHasItsButtonAndItsStartItem) {
  for (const SheetForm* form : SheetForms()) Count(form->name);
  TAMain& window = Start();
  window.show();
  auto* selector = window.findChild<QComboBox*>("cbOdpri");
  // One item per form plus the first one, which opens nothing.
  ASSERT_EQ(selector->count(), int(SheetForms().size()) + 1);
  for (const SheetForm* form : SheetForms()) {
    SCOPED_TRACE(form->name.toStdString());
    // launcher.button is the object name of the form's button in the main window.
    auto* button = window.findChild<QToolButton*>(QString::fromLatin1(form->launcher.button));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(m_formsOpened[form->name], 1);
    // The item at the form's startValue carries that form's caption, so a stored value keeps
    // pointing at the same form.
    EXPECT_EQ(selector->itemText(form->launcher.startValue),
              QString::fromUtf16(form->launcher.startCaption));
  }
}

TEST_F(StartTest, DailyUpdateCheckRunsOncePerDay) {
  const QDate today = QDate::currentDate();
  struct Case {
    const char* what;
    QVariant stored;
    bool checks;
  };
  const Case cases[] = {
      {"never", QVariant(), true},
      {"yesterday", today.addDays(-1).startOfDay().toString(Qt::ISODate), true},
      {"today", today.startOfDay().toString(Qt::ISODate), false},
      {"today, late", QDateTime(today, QTime(23, 59)).toString(Qt::ISODate), false},
      {"unreadable", "včeraj", true}};
  int checks = 0;
  bool newer = true;
  // The check answers at once through done: Newer while newer is true, Current after.
  RegisterNewVersionCheck([&](QObject*, const VersionAnswerHandler& done) {
    ++checks;
    done({newer ? VersionAnswer::Kind::Newer : VersionAnswer::Kind::Current, {}});
  });
  for (const Case& c : cases) {
    QSettings raw("Velnik", "Nalogar");
    // An invalid QVariant stands for a start that never checked: the key is removed.
    if (c.stored.isValid())
      raw.setValue("UpdateCheck", c.stored);
    else
      raw.remove("UpdateCheck");
    TAMain& window = Start();
    // Reset after Start, so the count covers TimerUpdateTimer alone.
    checks = 0;
    window.TimerUpdateTimer();
    EXPECT_EQ(checks, c.checks ? 1 : 0) << c.what;
    // The new-version label shows only where a check ran and answered Newer.
    EXPECT_EQ(window.findChild<QLabel*>("lNova")->isVisibleTo(&window), c.checks) << c.what;
    if (c.checks) {
      // A check that ran stores the start of today in ISO form; the late-today case shows the time
      // of day is ignored and only the date compared.
      EXPECT_EQ(QDateTime::fromString(
                    QSettings("Velnik", "Nalogar").value("UpdateCheck").toString(), Qt::ISODate),
                today.startOfDay())
          << c.what;
    }
  }
  // A Current answer hides the label, yet the day is still marked as checked.
  newer = false;
  QSettings("Velnik", "Nalogar").remove("UpdateCheck");
  Start().TimerUpdateTimer();
  EXPECT_FALSE(m_window->findChild<QLabel*>("lNova")->isVisibleTo(m_window.get()));
  EXPECT_TRUE(QSettings("Velnik", "Nalogar").contains("UpdateCheck"));

  // Without an update check in the build the day is not marked as checked.
  RegisterNewVersionCheck(nullptr);
  QSettings("Velnik", "Nalogar").remove("UpdateCheck");
  Start().TimerUpdateTimer();
  EXPECT_FALSE(QSettings("Velnik", "Nalogar").contains("UpdateCheck"));
}

TEST_F(StartTest, DailyUpdateCheckWaitsForAnOpenQuestionToClose) {
  int checks = 0;
  RegisterNewVersionCheck([&](QObject*, const VersionAnswerHandler& done) {
    ++checks;
    done({});
  });
  TAMain& window = Start();
  // A modal dialog stands open over the window while the check comes due.
  QDialog question(&window);
  question.setModal(true);
  question.show();
  window.TimerUpdateTimer();
  // Gives the check 1.5 s to run, if it would; it must wait while the dialog is open.
  QTest::qWait(1500);
  EXPECT_EQ(checks, 0);
  EXPECT_FALSE(QSettings("Velnik", "Nalogar").contains("UpdateCheck"));
  question.close();
  // Once the dialog closes the check runs within 3 s with no further call, and only then is the
  // day marked.
  EXPECT_TRUE(QTest::qWaitFor([&] { return checks == 1; }, 3000));
  EXPECT_TRUE(QSettings("Velnik", "Nalogar").contains("UpdateCheck"));
}

TEST_F(StartTest, ManualUpdateCheckAsksOrSaysTheVersionIsCurrent) {
  int& updater = Count(Feature::Updater);
  VersionAnswer answer{VersionAnswer::Kind::Newer, {}};
  RegisterNewVersionCheck([&](QObject*, const VersionAnswerHandler& done) { done(answer); });
  TAMain& window = Start();
  auto* nova = window.findChild<QLabel*>("lNova");

  // No to the upgrade question: the label still shows and the updater does not open.
  m_messages.Answer(false);
  window.CheckForUpdateClick();
  EXPECT_TRUE(nova->isVisibleTo(&window));
  EXPECT_EQ(updater, 0);
  m_messages.Answer(true);
  window.CheckForUpdateClick();
  EXPECT_EQ(updater, 1);
  // The same question twice, once for each click.
  EXPECT_EQ(m_messages.texts(),
            QStringList(2, "Na voljo je nova verzija programa. Želite nadgraditi?"));

  m_messages.clear();
  // A Current answer hides the label and says so in one information message with only an OK
  // button.
  answer = {VersionAnswer::Kind::Current, {}};
  window.CheckForUpdateClick();
  EXPECT_FALSE(nova->isVisibleTo(&window));
  ASSERT_EQ(m_messages.shown().size(), 1);
  EXPECT_EQ(m_messages.shown()[0].text, "Uporabljate zadnjo verzijo.");
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Information);
  EXPECT_TRUE(m_messages.shown()[0].okOnly);

  // After a failed check nothing more is said: whether this is the latest
  // version is not known.
  m_messages.clear();
  // The error text of a failed check is shown as it came, in an error message.
  answer = {VersionAnswer::Kind::Failed, "Napaka: strežnik ni odgovoril v roku"};
  window.CheckForUpdateClick();
  ASSERT_EQ(m_messages.shown().size(), 1);
  EXPECT_EQ(m_messages.shown()[0].text, "Napaka: strežnik ni odgovoril v roku");
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Error);
}

TEST_F(StartTest, UpdateChecksReturnAtOnceAndTheAnswerComesLater) {
  VersionAnswerHandler pending;
  int checks = 0;
  // The answer is kept in pending instead of given, so it can arrive later, as from a network.
  RegisterNewVersionCheck([&](QObject*, VersionAnswerHandler done) {
    ++checks;
    pending = std::move(done);
  });
  TAMain& window = Start();
  auto* check = window.findChild<QAction*>("miPreveri");
  // The daily check first, then the manual one; the count carries over between the rounds.
  for (const bool daily : {true, false}) {
    m_messages.clear();
    if (daily) {
      window.TimerUpdateTimer();
    } else {
      window.CheckForUpdateClick();
    }
    // While the answer is on its way, a second check waits for it.
    EXPECT_FALSE(check->isEnabled()) << daily;
    // Both calls come while an answer is pending and start nothing: daily round, 1 check; manual
    // round, 1 + 1 = 2 checks.
    window.CheckForUpdateClick();
    window.TimerUpdateTimer();
    EXPECT_EQ(checks, daily ? 1 : 2) << daily;
    EXPECT_TRUE(m_messages.shown().isEmpty()) << daily;
    // std::exchange empties pending before the handler runs, so the next round starts with nothing
    // pending.
    std::exchange(pending, nullptr)({VersionAnswer::Kind::Failed, "Napaka: prenos je preklican"});
    EXPECT_TRUE(check->isEnabled()) << daily;
    if (!daily) {
      // Only the manual check shows its failure in a dialog.
      EXPECT_EQ(m_messages.texts(), QStringList{"Napaka: prenos je preklican"});
    }
  }
}

// A check nobody asked for (the daily one, at the very first start too)
// opens no dialog when it fails: the status bar says it, and the next
// start tries again. The one the user asked for says it in a dialog.
TEST_F(StartTest, AFailedAutomaticCheckIsSaidQuietlyAndTriedAgainAtTheNextStart) {
  int checks = 0;
  RegisterNewVersionCheck([&](QObject*, const VersionAnswerHandler& done) {
    ++checks;
    done({VersionAnswer::Kind::Failed, "Napaka: strežnik ni dosegljiv"});
  });
  // Two starts in a row, each with a failing check, to show the day is never marked.
  for (int start = 1; start <= 2; ++start) {
    TAMain& window = Start();
    window.show();
    ASSERT_TRUE(window.findChild<QLabel*>("StatusObvestilo"));
    EXPECT_TRUE(Status("StatusObvestilo").isEmpty());
    window.TimerUpdateTimer();
    // Gives the check time to run and answer before the status bar is read.
    QTest::qWait(1200);
    EXPECT_EQ(checks, start);
    EXPECT_TRUE(m_messages.shown().isEmpty()) << m_messages.texts().join('|').toStdString();
    EXPECT_EQ(Status("StatusObvestilo"), u"Nove verzije ni bilo mogoče preveriti."_qs);
    EXPECT_EQ(window.findChild<QLabel*>("StatusObvestilo")->toolTip(),
              u"Napaka: strežnik ni dosegljiv"_qs);
    // With no date stored, the next start checks again.
    EXPECT_FALSE(QSettings("Velnik", "Nalogar").contains("UpdateCheck"));
  }
}

TEST_F(StartTest, NewVersionLabelTurnsRedUnderTheMouseAndOpensTheUpdater) {
  int& updater = Count(Feature::Updater);
  // An empty file named debug in the working folder makes the new-version label show without any
  // check, as the next assertion requires.
  test::WriteBytes(m_work.filePath("debug"), "");
  TAMain& window = Start();
  window.show();
  auto* nova = window.findChild<QLabel*>("lNova");
  ASSERT_TRUE(nova->isVisible());
  // Enter and Leave are sent straight to the label instead of moving the mouse.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(nova, &enter);
  EXPECT_TRUE(nova->styleSheet().contains("red"));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(nova, &leave);
  EXPECT_TRUE(nova->styleSheet().contains("blue"));
  // A click on the label opens the updater.
  QTest::mouseClick(nova, Qt::LeftButton);
  EXPECT_EQ(updater, 1);
}

// A first start interrupted before its tables were written left an empty
// file; a later release left a file of a newer version. Both starts go on.
TEST_F(StartTest, EmptyOrNewerDatabaseFileStillGivesAWorkingStart) {
  // The data folder has to exist before the empty database file can be written into it.
  QDir().mkpath(DataFolderPath());
  test::WriteBytes(DatabasePath(), {});
  Count(Feature::Accounts);
  TAMain& window = Start();
  EXPECT_TRUE(m_messages.shown().isEmpty()) << m_messages.texts().join('|').toStdString();
  EXPECT_TRUE(window.DatabaseReady());
  // The schema part of the status text follows the version the fresh tables were given.
  EXPECT_EQ(Status("StatusVerzija"), "Nalogar v3.91 b4");

  m_window.reset();
  CloseDatabase();
  {
    // A separate connection sets a higher schema version in the file; the QSqlDatabase object ends
    // with the block, since Qt removes a connection only once no object for it is left.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
    db.setDatabaseName(DatabasePath());
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(QSqlQuery(db).exec("update razno set verzija = 7"));
  }
  QSqlDatabase::removeDatabase("newer");
  // Snapshot of the newer file, to show at the end that the start did not change it.
  const QByteArray before = test::ReadBytes(DatabasePath());
  TAMain& again = Start();
  // One warning, naming the file by its native path.
  ASSERT_EQ(m_messages.shown().size(), 1);
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Warning);
  EXPECT_TRUE(m_messages.texts()[0].contains(QDir::toNativeSeparators(DatabasePath())));
  EXPECT_TRUE(again.DatabaseReady());
  // The status shows the version read from the file, not one the program would write.
  EXPECT_EQ(Status("StatusVerzija"), "Nalogar v3.91 b7");
  again.TimerPreveriTimer();  // reads the accounts: none yet, so it asks
  EXPECT_EQ(m_messages.texts().last(),
            u"Seznam vaših TRR je prazen. Želite sedaj dodati račun?"_qs);
  m_window.reset();
  CloseDatabase();
  EXPECT_EQ(test::ReadBytes(DatabasePath()), before);
}

// Stands in for the browser: records the addresses it is asked to open.
class Browser : public QObject {
  Q_OBJECT

 public:
  // Every URL given to Open, in order.
  QList<QUrl> opened;

 public slots:
  // A slot, so QDesktopServices can call it by name for each https URL while the handler is set.
  void Open(const QUrl& url) { opened << url; }
};

TEST_F(StartTest, TheLogoOpensTheSiteOrSaysThereIsNoBrowser) {
  TAMain& window = Start();
  window.show();
  for (const bool browserThere : {true, false}) {
    m_messages.clear();
    Browser browser;
    // Only the first round routes https to this object; the handler is unset after each click.
    if (browserThere) QDesktopServices::setUrlHandler("https", &browser, "Open");
    QTest::mouseClick(window.findChild<QLabel*>("imgVelnik"), Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("https");
    if (browserThere) {
      // The logo opened exactly one address, and no message was shown.
      EXPECT_EQ(browser.opened, QList<QUrl>({QUrl("https://www.velnik.si/")}));
      EXPECT_TRUE(m_messages.shown().isEmpty());
    } else {
      ASSERT_EQ(m_messages.shown().size(), 1);
      EXPECT_EQ(m_messages.shown()[0].text.toStdString(),
                "Spletne strani ni bilo mogoče odpreti, ker v računalniku ni nastavljen privzeti "
                "brskalnik.\n\nObiščite jo na naslovu https://www.velnik.si/");
    }
  }
}

// The working folder is wherever the program was started from: nothing in
// it is the program's, so nothing in it is taken, opened or deleted.
TEST_F(StartTest, FilesInTheWorkingFolderAreLeftAlone) {
  // Files named like the database file and an updater in the working folder.
  const QByteArray text = "Seznam plačnikov\nAna\n";
  test::WriteBytes(m_work.filePath("podatki.dat"), text);
  test::WriteBytes(m_work.filePath("updater.exe"), "old");
  Start();
  EXPECT_TRUE(m_messages.shown().isEmpty()) << m_messages.texts().join('|').toStdString();
  EXPECT_TRUE(m_window->DatabaseReady());
  // The connection's file is the data folder's, not the working folder's file of the same name.
  EXPECT_EQ(Database().databaseName().toStdString(), DatabasePath().toStdString());
  EXPECT_EQ(test::ReadBytes(m_work.filePath("podatki.dat")), text);
  EXPECT_EQ(test::ReadBytes(m_work.filePath("updater.exe")), "old");
  // The updater file there does not show the new-version label.
  EXPECT_FALSE(m_window->findChild<QLabel*>("lNova")->isVisibleTo(m_window.get()));

  // A sound database there is not opened instead of the data folder's own.
  m_window.reset();
  CloseDatabase();
  // A real database with one payer added, put in the working folder under the database file's
  // name.
  ASSERT_TRUE(QFile::copy(DatabasePath(), m_work.filePath("drugi.dat")));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "work");
    db.setDatabaseName(m_work.filePath("drugi.dat"));
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(QSqlQuery(db).exec("insert into placniki (naziv) values ('Iz delovne mape')"));
  }
  // Called after the block, when the connection's object is gone.
  QSqlDatabase::removeDatabase("work");
  QFile::remove(m_work.filePath("podatki.dat"));
  ASSERT_TRUE(QFile::rename(m_work.filePath("drugi.dat"), m_work.filePath("podatki.dat")));
  const QByteArray working = test::ReadBytes(m_work.filePath("podatki.dat"));
  Start();
  EXPECT_EQ(Database().databaseName().toStdString(), DatabasePath().toStdString());
  QSqlQuery query(Database());
  ASSERT_TRUE(query.exec("select count(*) from placniki") && query.next());
  // No payers: the data folder's database was opened, not the one in the working folder.
  EXPECT_EQ(query.value(0).toInt(), 0);
  // Ends the statement before the window and the connection go.
  query.finish();
  m_window.reset();
  CloseDatabase();
  // The working folder's database is still byte for byte as it was.
  EXPECT_EQ(test::ReadBytes(m_work.filePath("podatki.dat")), working);
}

TEST_F(StartTest, DamagedDatabaseShowsTheEnginesErrorAndTheWindowStillOpens) {
  QDir().mkpath(DataFolderPath());
  // Twelve characters repeated 500 times: 6000 bytes that are not a database.
  const QByteArray garbage = QByteArray("To ni baza. ").repeated(500);
  test::WriteBytes(DatabasePath(), garbage);
  int& accounts = Count(Feature::Accounts);
  TAMain& window = Start();
  window.show();
  // One error message, shown while the window still opens.
  ASSERT_EQ(m_messages.shown().size(), 1);
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Error);
  // In Slovenian, with the file's path; the engine's words go to the log.
  const QString text = m_messages.shown()[0].text;
  EXPECT_TRUE(text.startsWith(u"Datoteka s podatki je poškodovana"_qs)) << text.toStdString();
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(DatabasePath()))) << text.toStdString();
  // The engine's own English words are kept out of the dialog and written to the log instead.
  EXPECT_FALSE(text.contains("not a database")) << text.toStdString();
  EXPECT_TRUE(
      QString::fromLocal8Bit(test::ReadBytes(DataFolderPath() + "log")).contains("not a database"));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.DatabaseReady());
  // No connection is left to write through; a window that tries says why.
  QSqlQuery write(Database());
  EXPECT_FALSE(write.exec("insert into placniki (naziv) values ('x')"));
  EXPECT_TRUE(EngineErrorText(write.lastError()).startsWith(u"Baza podatkov ni na voljo"_qs));
  // The status keeps the text it had before any version was read.
  EXPECT_EQ(Status("StatusVerzija"), "Verzija");
  // The steps after the failing one did not run.
  EXPECT_FALSE(QSettings("Velnik", "Nalogar").contains("RegVer"));
  EXPECT_FALSE(
      QString::fromLocal8Bit(test::ReadBytes(DataFolderPath() + "log")).contains("Zagon."));
  // The start checks do not pile a second error on the first.
  window.TimerPreveriTimer();
  EXPECT_EQ(m_messages.shown().size(), 1);
  // The start checks ask no account question and open no accounts window.
  EXPECT_EQ(accounts, 0);
  m_window.reset();
  CloseDatabase();
  // The damaged file is left as it was.
  EXPECT_EQ(test::ReadBytes(DatabasePath()), garbage);
}

// Another program writing to the file at start: the window says so (never
// that the file is damaged) and tries again when the user says so.
TEST_F(StartTest, AFileAnotherProgramWritesToIsWaitedForWhenTheUserSays) {
  // The first start creates the database; the loop then starts against it again.
  Start();
  m_window.reset();
  CloseDatabase();
  // The user says no, then yes, to trying again.
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again);
    m_messages.clear();
    // An exclusive transaction on another connection keeps the window's start from using the file.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "drug");
    other.setDatabaseName(DatabasePath());
    ASSERT_TRUE(other.open());
    auto hold = std::make_unique<QSqlQuery>(other);
    ASSERT_TRUE(hold->exec("BEGIN EXCLUSIVE"));
    m_messages.Answer(again);
    // The other program is done by the time the user answers.
    m_messages.WhileShown([&](const QString&) { hold->exec("ROLLBACK"); });
    TAMain& window = Start();
    // Cleared so later messages do not run the rollback again.
    m_messages.WhileShown(nullptr);
    hold.reset();
    // Assigning an empty object drops the last handle on the connection, so removeDatabase can
    // remove it.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("drug");
    ASSERT_EQ(m_messages.shown().size(), 1) << m_messages.texts().join('|').toStdString();
    const QString text = m_messages.texts()[0];
    EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Confirmation);
    EXPECT_TRUE(text.startsWith(u"Datoteko s podatki uporablja drug program"_qs))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"\n\nŽelite poskusiti znova?"_qs)) << text.toStdString();
    // The start goes on only when the user asked to try again.
    EXPECT_EQ(window.DatabaseReady(), again);
    EXPECT_EQ(Status("StatusVerzija"), again ? kStatusVersion : u"Verzija"_qs);
  }
}

TEST_F(StartTest, ADatabaseThatCannotBeWrittenIsSaidAtStartAndStillRead) {
  Start();
  m_window.reset();
  CloseDatabase();
  // The file stays unwritable for as long as this object lives.
  const test::UnwritableFile unwritable(DatabasePath());
  if (!unwritable.ok()) GTEST_SKIP() << "the system lets no file be made unwritable";
  m_messages.clear();
  TAMain& window = Start();
  ASSERT_EQ(m_messages.shown().size(), 1) << m_messages.texts().join('|').toStdString();
  EXPECT_EQ(m_messages.shown()[0].kind, DialogKind::Warning);
  const QString text = m_messages.texts()[0];
  EXPECT_TRUE(text.startsWith(u"Datoteko s podatki je mogoče brati, ne pa spreminjati"_qs))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QDir::toNativeSeparators(DatabasePath()))) << text.toStdString();
  // A file that can only be read still makes a ready start.
  EXPECT_TRUE(window.DatabaseReady());
  EXPECT_EQ(Status("StatusVerzija"), kStatusVersion);
}

TEST_F(StartTest, AccountQuestionOnlyWhenTheListIsEmpty) {
  int& accounts = Count(Feature::Accounts);
  TAMain& window = Start();
  // One account in the list means no question and no accounts window.
  ASSERT_TRUE(QSqlQuery(QSqlDatabase::database("podatki"))
                  .exec("insert into racuni (iban, naziv) values ('SI56012345678901234', 'Jaz')"));
  window.TimerPreveriTimer();
  EXPECT_TRUE(m_messages.shown().isEmpty());
  EXPECT_EQ(accounts, 0);
}

// Another program (an export writing its history) commits to the file
// while this one waits for the user: no read may stay open meanwhile.
bool AnotherProgramCommits(const QString& path) {
  bool committed = false;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "drug");
    db.setDatabaseName(path);
    db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");  // a held lock fails at once
    // The insert must commit at once; with no busy timeout it fails right away if the window still
    // holds the file.
    committed = db.open() && QSqlQuery(db).exec("insert into placniki (naziv) values ('Drugi')");
  }
  // Removed after the block, once the connection's object is gone.
  QSqlDatabase::removeDatabase("drug");
  return committed;
}

TEST_F(StartTest, TheAccountQuestionAndTheAccountsWindowHoldNoReadOnTheFile) {
  QStringList blocked;
  bool opened = false;
  // Inside the accounts window's callback another program tries to commit.
  RegisterFeature(Feature::Accounts, [&](QWidget*) {
    opened = true;
    if (!AnotherProgramCommits(DatabasePath())) blocked << "accounts window";
  });
  TAMain& window = Start();
  // And again while the question is shown.
  m_messages.WhileShown([&](const QString& text) {
    if (!AnotherProgramCommits(DatabasePath())) blocked << text;
  });
  m_messages.Answer(true);
  window.TimerPreveriTimer();
  ASSERT_EQ(m_messages.texts(),
            QStringList{"Seznam vaših TRR je prazen. Želite sedaj dodati račun?"});
  EXPECT_TRUE(opened);
  // Each attempt committed: nothing the window does keeps the file locked.
  EXPECT_TRUE(blocked.isEmpty()) << blocked.join('|').toStdString();
}

TEST(SettingsMigration, EarlierVersionsValuesMoveToTheDoubleOcrFormOnce) {
  QSettings("Velnik", "Nalogar").clear();
  QSettings old("Orbedat", "Nalogar");
  old.clear();
  old.setValue("ZamikLevo", 5);
  old.setValue("ZamikGor", -3);
  // The string "FALSE" reads as false through toBool.
  old.setValue("Predogled", "FALSE");
  for (const char* key : {"datum1", "koda2", "polog1", "TiskajDol", "TiskajGor"})
    old.setValue(key, 1);
  old.setValue("Drugo", 1);
  old.sync();

  MigrateOldSettings();
  QSettings now("Velnik", "Nalogar");
  EXPECT_EQ(now.value("Ocr2/ZamikLevo").toInt(), 5);
  EXPECT_EQ(now.value("Ocr2/ZamikGor").toInt(), -3);
  EXPECT_FALSE(now.value("Ocr2/Predogled").toBool());
  EXPECT_TRUE(now.value("Ocr2/TiskajOCR").toBool());
  EXPECT_EQ(now.value("RegVer").toInt(), 1);
  QSettings after("Orbedat", "Nalogar");
  QStringList left = after.allKeys();
  left.sort();
  // The old store keeps its offsets, its preview value and Drugo; the five other keys set above
  // are gone from it.
  EXPECT_EQ(left, QStringList({"Drugo", "Predogled", "ZamikGor", "ZamikLevo"}));

  after.setValue("ZamikLevo", 9);
  after.sync();
  // Run again after the old value changed, it copies nothing: the new store keeps 5.
  MigrateOldSettings();
  EXPECT_EQ(QSettings("Velnik", "Nalogar").value("Ocr2/ZamikLevo").toInt(), 5);
}

TEST(GeneralErrors, AnUnhandledErrorIsShownAndTheProgramGoesOn) {
  test::ScriptedPresenter messages;
  // A thrown std::exception is caught and its what() shown as an error; RunGuarded returns false.
  EXPECT_FALSE(RunGuarded([]() -> bool { throw std::runtime_error("Tiskalnik ne odgovarja"); }));
  // Anything else thrown gets a general text.
  EXPECT_FALSE(RunGuarded([]() -> bool { throw 42; }));
  // Without a throw the callable's own result comes back, and no message is shown.
  EXPECT_TRUE(RunGuarded([] { return true; }));
  ASSERT_EQ(messages.shown().size(), 2);
  EXPECT_EQ(messages.shown()[0].text, "Tiskalnik ne odgovarja");
  EXPECT_EQ(messages.shown()[0].kind, DialogKind::Error);
  EXPECT_EQ(messages.shown()[1].text, "Neznana napaka.");
}

}  // namespace

#include "MainTest.moc"
