/*
 * Tests the updater window TAUpdater and its helpers against a local HTTPS server whose paths each
 * test scripts to serve, redirect, forget, drop, stall, drip or flood. Every window gets an
 * UpdaterEnvironment from the fixture: the suite key's public half, a client that trusts the test
 * server, short deadlines and limits, and a temporary program folder. Its quit callback only
 * counts. A download starts when the window's Timer fires with a zero interval or when
 * DownloadUpdater is called. The tests then check the version answer, the files left in the
 * folder, what was started, the labels and the presenter's dialogs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

#include "shell/Features.h"
#include "support/LocalHttpsServer.h"
#include "support/ScriptedPresenter.h"
#include "support/TestCrypto.h"
#include "updates/Updater.h"
#include "updates/UpdatesFeatures.h"

using nalogar::ProgressText;
using nalogar::TAUpdater;
using nalogar::UpdaterEnvironment;
using nalogar::UpdaterFileName;
using nalogar::VersionAnswer;
namespace test = nalogar::test;

namespace {

// The stand-in update program: leaves its argument in a mark beside itself.
const QByteArray kProgram = "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/mark\"\n";
// The whole text shown when the signature is missing or does not match; the three signature cases
// compare against it exactly.
const QString kUnverified =
    "Prenesene nadgradnje ni bilo mogoče preveriti (podpis manjka ali ni veljaven), zato ni "
    "bila zagnana.\nLahko pa tudi prenesete novo verzijo iz spletne strani https://www.velnik.si/.";

class UpdaterTest : public ::testing::Test {
 protected:
  // Made once for the suite, held through raw pointers and freed in TearDownTestSuite. s_key's
  // public half is the one each window accepts; s_otherKey signs downloads that must be refused.
  static void SetUpTestSuite() {
    s_key = new test::SigningKey(test::MakeSigningKey());
    s_otherKey = new test::SigningKey(test::MakeSigningKey());
  }
  static void TearDownTestSuite() {
    delete s_key;
    delete s_otherKey;
  }

  void SetUp() override {
    // Points the updater's base address at this test's own server before any window is built.
    QSettings("Velnik", "Nalogar").setValue("Izdelovalec/Posodobitve", m_server.BaseUrl());
  }

  // Returns a fresh environment on each call; tests that replace startProgram or programFolder
  // edit their own copy.
  UpdaterEnvironment Environment() {
    UpdaterEnvironment environment;
    environment.publicKeyPem = s_key->publicKeyPem;
    environment.http = test::LocalHttpsServer::TrustingClientOptions();
    // Short enough for a test, longer than the client's 3 s of silence.
    environment.limits.versionDeadlineMs = 4000;
    environment.limits.programDeadlineMs = 4000;
    // A 1 MiB cap on the program, which the oversized download reports as 1 MB.
    environment.limits.programBytes = 1024 * 1024;
    environment.programFolder = m_folder.path();
    // Quitting only counts, so the test process survives the updater asking the program to end.
    environment.quit = [this] { ++m_quits; };
    return environment;
  }

  QString InFolder(const QString& name) const { return QDir(m_folder.path()).filePath(name); }
  QStringList FolderFiles() const { return QDir(m_folder.path()).entryList(QDir::Files); }
  QString Text(const TAUpdater& window, const char* name) const {
    return window.findChild<QLabel*>(name)->text();
  }
  static QString UpdaterPath() { return "/apps/" + UpdaterFileName(); }

  // Asks in the background and waits for the answer on the window thread.
  static VersionAnswer Ask(TAUpdater& window) {
    // The callback must not have run when NovaVerzija returns, which shows the check happens in
    // the background. The event loop then spins until it does run; a timeout yields a default
    // VersionAnswer.
    std::optional<VersionAnswer> answer;
    window.NovaVerzija([&](const VersionAnswer& a) { answer = a; });
    EXPECT_FALSE(answer.has_value()) << "the check held up the window thread";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
    return answer.value_or(VersionAnswer{});
  }

  // Downloads and waits for the end; true when the program was kept.
  static bool Download(TAUpdater& window) {
    // The spy is connected before the download starts, so a DownloadFinished emitted inside
    // DownloadUpdater itself is still caught. For the same reason the checks accept either a
    // running or an already finished download.
    QSignalSpy finished(&window, &TAUpdater::DownloadFinished);
    window.DownloadUpdater();
    EXPECT_TRUE(window.Downloading() || !finished.isEmpty());
    EXPECT_TRUE(finished.wait(20000) || !finished.isEmpty());
    // The first argument of the first DownloadFinished says whether the program was kept.
    return !finished.isEmpty() && finished.first().first().toBool();
  }

  static test::SigningKey* s_key;
  static test::SigningKey* s_otherKey;
  test::LocalHttpsServer m_server;
  QTemporaryDir m_folder;
  test::ScriptedPresenter m_presenter;
  int m_quits = 0;
};

test::SigningKey* UpdaterTest::s_key = nullptr;
test::SigningKey* UpdaterTest::s_otherKey = nullptr;

}  // namespace

// Percentages round to nearest: 1/3 gives 33, 2/3 gives 67, 5/1000 is 0.5 and gives 1, and 4/1000
// gives 0. Three billion exceeds a 32-bit int and must still give 100. A negative total means the
// length is unknown, so only the received bytes are shown.
TEST(UpdaterProgress, TextWithAndWithoutALength) {
  struct Case {
    qint64 received;
    qint64 total;
    const char* text;
  };
  const Case cases[] = {{450, 1000, "45%  (450 / 1000)"},
                        {1, 3, "33%  (1 / 3)"},
                        {2, 3, "67%  (2 / 3)"},
                        {5, 1000, "1%  (5 / 1000)"},
                        {4, 1000, "0%  (4 / 1000)"},
                        {1000, 1000, "100%  (1000 / 1000)"},
                        {3000000000, 3000000000, "100%  (3000000000 / 3000000000)"},
                        {12345, -1, "Prejeto: 12345 B"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressText(c.received, c.total).toStdString(), c.text);
  }
}

TEST_F(UpdaterTest, NewVersionAnswers) {
  using Kind = VersionAnswer::Kind;
  struct Case {
    const char* what;
    std::function<void(test::LocalHttpsServer&)> serve;
    Kind kind;
    QString failure;  // ending in "*": the beginning of it
  };
  // The served number is compared with 391, so 392 or 1000 is newer and 391 or 390 is current.
  // Only a whole number, optionally followed by a line end, is accepted; a decimal point, markup,
  // an empty body or a number too large to parse all give this same text.
  const QString invalid =
      "Strežnik za posodobitve je vrnil neveljaven podatek o verziji, zato ni mogoče preveriti, "
      "ali je na voljo nova verzija.";
  const QString path = "/apps/nalogar/latest";
  const auto answer = [path](const QByteArray& body) {
    return [body, path](test::LocalHttpsServer& s) { s.Serve(path, body); };
  };
  // A redirect within https is followed and one to plain http is refused. Dripping the three bytes
  // one every 2.5 s keeps each gap under the client's 3 s of silence but takes 7.5 s, past the 4 s
  // deadline. Both floods fail at the 256 B cap on the version answer, whether or not a length is
  // announced.
  const Case cases[] = {
      {"newer", answer("392"), Kind::Newer, {}},
      {"the same", answer("391"), Kind::Current, {}},
      {"older", answer("390"), Kind::Current, {}},
      {"much newer", answer("1000"), Kind::Newer, {}},
      {"newer with a line end", answer("392\r\n"), Kind::Newer, {}},
      {"a decimal point", answer("3.92"), Kind::Failed, invalid},
      {"words", answer("<html>maintenance</html>"), Kind::Failed, invalid},
      {"empty", answer(""), Kind::Failed, invalid},
      {"too large for a number", answer("99999999999999999999"), Kind::Failed, invalid},
      {"moved",
       [path](test::LocalHttpsServer& s) {
         s.Serve("/elsewhere", "392");
         s.Redirect(path, "/elsewhere");
       },
       Kind::Newer,
       {}},
      {"not found", [path](test::LocalHttpsServer& s) { s.Forget(path); }, Kind::Failed,
       "Napaka: na strežniku ni zahtevane datoteke (HTTP 404)"},
      {"moved to plain http",
       [path](test::LocalHttpsServer& s) { s.Redirect(path, "http://127.0.0.1:9/latest"); },
       Kind::Failed, "Napaka: strežnik je preusmeril na naslov, ki ni varen (zahtevan je https)"},
      {"dropped", [path](test::LocalHttpsServer& s) { s.Drop(path); }, Kind::Failed, "Napaka: *"},
      {"silent", [path](test::LocalHttpsServer& s) { s.Hang(path, 8); }, Kind::Failed,
       "Napaka: strežnik ni odgovoril v roku"},
      {"a byte now and then", [path](test::LocalHttpsServer& s) { s.Drip(path, "392", 1, 2500); },
       Kind::Failed, "Napaka: prenos se ni končal v predvidenem času"},
      {"two gigabytes announced",
       [path](test::LocalHttpsServer& s) { s.Flood(path, qint64(2) << 30, true); }, Kind::Failed,
       "Napaka: odgovor strežnika je večji od dovoljenega (256 B)"},
      {"a flood without a length",
       [path](test::LocalHttpsServer& s) { s.Flood(path, qint64(2) << 30, false); }, Kind::Failed,
       "Napaka: odgovor strežnika je večji od dovoljenega (256 B)"},
  };
  for (const Case& c : cases) {
    c.serve(m_server);
    TAUpdater window(nullptr, Environment());
    const VersionAnswer got = Ask(window);
    EXPECT_EQ(got.kind, c.kind) << c.what;
    // A failure ending in * fixes only its start, because the rest is the network library's
    // detail. Something must follow that start.
    if (c.failure.endsWith('*')) {
      EXPECT_TRUE(got.failure.startsWith(c.failure.chopped(1))) << c.what;
      EXPECT_GT(got.failure.size(), c.failure.size()) << c.what;
    } else {
      EXPECT_EQ(got.failure.toStdString(), c.failure.toStdString()) << c.what;
    }
    // The updater only answers; the main window says what the answer means.
    EXPECT_TRUE(m_presenter.shown().isEmpty()) << c.what;
  }
}

TEST_F(UpdaterTest, ASignedDownloadIsStartedWithItsArgumentAndTheProgramQuits) {
  m_server.Serve(UpdaterPath(), kProgram);
  m_server.Serve(UpdaterPath() + ".sig", test::Sign(*s_key, kProgram));
  TAUpdater window(nullptr, Environment());
  window.Timer->setInterval(0);
  window.Timer->start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(InFolder("mark")); }, 10000))
      << m_presenter.texts().join('\n').toStdString();
  QFile mark(InFolder("mark"));
  ASSERT_TRUE(mark.open(QIODevice::ReadOnly));
  EXPECT_EQ(mark.readAll(), "nalogar\n");
  EXPECT_EQ(m_quits, 1);
  EXPECT_FALSE(window.Timer->isActive());
  EXPECT_TRUE(m_presenter.shown().isEmpty()) << m_presenter.texts().join('\n').toStdString();
  EXPECT_EQ(Text(window, "lblStatus"), "Izvajanje nadgradnje...");
  EXPECT_EQ(Text(window, "lProgress"), QString("100%  (%1 / %1)").arg(kProgram.size()));
  // Only the mark and the kept program remain; no signature or partial download file is left
  // behind.
  EXPECT_EQ(FolderFiles(), QStringList({"mark", UpdaterFileName()}));
}

TEST_F(UpdaterTest, AnUnverifiedDownloadIsDeletedAndNotStarted) {
  struct Case {
    const char* what;
    std::function<void(test::LocalHttpsServer&)> serve;
    QString message;
  };
  // The signed program with an extra line appended, so the signature made over kProgram cannot
  // match it.
  const QByteArray forged = kProgram + "rm -rf \"$HOME\"\n";
  const Case cases[] = {
      {"signed by another key",
       [&](test::LocalHttpsServer& s) {
         s.Serve(UpdaterPath(), kProgram);
         s.Serve(UpdaterPath() + ".sig", test::Sign(*s_otherKey, kProgram));
       },
       kUnverified},
      {"changed after signing",
       [&](test::LocalHttpsServer& s) {
         s.Serve(UpdaterPath(), forged);
         s.Serve(UpdaterPath() + ".sig", test::Sign(*s_key, kProgram));
       },
       kUnverified},
      {"no signature",
       [&](test::LocalHttpsServer& s) {
         s.Serve(UpdaterPath(), kProgram);
         s.Forget(UpdaterPath() + ".sig");
       },
       kUnverified},
      {"the program not found",
       [&](test::LocalHttpsServer& s) {
         s.Forget(UpdaterPath());
         s.Serve(UpdaterPath() + ".sig", test::Sign(*s_key, kProgram));
       },
       "Napaka: na strežniku ni zahtevane datoteke (HTTP 404)"},
      {"the connection dropped", [&](test::LocalHttpsServer& s) { s.Drop(UpdaterPath()); },
       "Napaka: *"},
      {"larger than an update program can be",
       [&](test::LocalHttpsServer& s) { s.Flood(UpdaterPath(), 50 << 20, false); },
       "Napaka: odgovor strežnika je večji od dovoljenega (1 MB)"},
      {"a byte now and then",
       [&](test::LocalHttpsServer& s) { s.Drip(UpdaterPath(), kProgram, 1, 200); },
       "Napaka: prenos se ni končal v predvidenem času"},
  };
  for (const Case& c : cases) {
    c.serve(m_server);
    m_presenter.clear();
    // An older update program in the folder must not survive to be started either.
    QFile old(InFolder(UpdaterFileName()));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kProgram);
    old.close();
    int started = 0;
    UpdaterEnvironment environment = Environment();
    // startProgram only counts its calls, so any attempt to start shows as a nonzero count and no
    // script runs.
    environment.startProgram = [&](const QString&, const QStringList&) { return ++started > 0; };
    TAUpdater window(nullptr, environment);
    window.show();
    window.Timer->setInterval(0);
    window.Timer->start();
    // The window hides itself once the failure is handled, so waiting for that means it has
    // finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000)) << c.what;
    EXPECT_EQ(started, 0) << c.what;
    EXPECT_EQ(m_quits, 0) << c.what;
    // The folder must end empty: the download, any partial file and the older program are all
    // removed.
    EXPECT_TRUE(FolderFiles().isEmpty()) << c.what << ": " << FolderFiles().join(' ').toStdString();
    ASSERT_EQ(m_presenter.shown().size(), 1) << c.what;
    const QString shown = m_presenter.shown()[0].text;
    if (c.message.endsWith('*')) {
      EXPECT_TRUE(shown.startsWith(c.message.chopped(1))) << c.what;
    } else {
      EXPECT_EQ(shown.toStdString(), c.message.toStdString()) << c.what;
    }
  }
}

// The program carries 200000 filler bytes, sent 8192 at a time every 30 ms. That is about 25
// chunks, enough for the label to change several times. The second round sends no length, so the
// label shows received bytes until the end.
TEST_F(UpdaterTest, ProgressWhileDownloadingWithAndWithoutALength) {
  QByteArray program = kProgram;
  program.append(QByteArray(200000, '#'));
  const QString size = QString::number(program.size());
  for (const bool withLength : {true, false}) {
    // Slow enough for the progress to be seen on its way.
    m_server.Drip(UpdaterPath(), program, 8192, 30, withLength);
    m_server.Serve(UpdaterPath() + ".sig", test::Sign(*s_key, program));
    TAUpdater window(nullptr, Environment());
    QStringList seen;
    QTimer watch;
    // Polls the label every millisecond and records each new text, skipping repeats.
    QObject::connect(&watch, &QTimer::timeout, [&] {
      const QString text = Text(window, "lProgress");
      if (!text.isEmpty() && (seen.isEmpty() || seen.last() != text)) seen << text;
    });
    watch.start(1);
    ASSERT_TRUE(Download(window)) << m_presenter.texts().join('\n').toStdString();
    watch.stop();
    EXPECT_EQ(Text(window, "lblStatus"), "Prenos končan.");
    // Anchored at both ends, so the first recorded text must be a whole progress line of the
    // expected form and not just contain one.
    const QRegularExpression during(withLength ? "\\A\\d{1,3}%  \\(\\d+ / " + size + "\\)\\z"
                                               : "\\APrejeto: \\d+ B\\z");
    ASSERT_FALSE(seen.isEmpty()) << withLength;
    EXPECT_GT(seen.size(), 2) << withLength << ": " << seen.join(" | ").toStdString();
    EXPECT_TRUE(during.match(seen.first()).hasMatch())
        << withLength << ": " << seen.join(" | ").toStdString();
    // Once the whole reply is in, its length is known either way.
    EXPECT_EQ(Text(window, "lProgress"), QString("100%  (%1 / %1)").arg(size));
    QFile saved(InFolder(UpdaterFileName()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), program);
    // The kept program must be executable by its owner, or it could not be started.
    EXPECT_TRUE(saved.permissions().testFlag(QFile::ExeOwner));
  }
}

TEST_F(UpdaterTest, TheUserStopsADownloadAndNothingIsLeft) {
  // Over 100 KB at 1000 bytes every 50 ms takes about five seconds, which leaves time to stop the
  // download once the progress label shows text.
  m_server.Drip(UpdaterPath(), kProgram + QByteArray(100000, '#'), 1000, 50);
  struct Case {
    const char* what;
    std::function<void(TAUpdater&)> stop;
  };
  const Case cases[] = {
      {"Prekliči", [](TAUpdater& w) { w.findChild<QPushButton*>("sbPreklici")->click(); }},
      {"Esc", [](TAUpdater& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"the window closed", [](TAUpdater& w) { w.close(); }},
  };
  for (const Case& c : cases) {
    int started = 0;
    UpdaterEnvironment environment = Environment();
    environment.startProgram = [&](const QString&, const QStringList&) { return ++started > 0; };
    TAUpdater window(nullptr, environment);
    window.show();
    QSignalSpy finished(&window, &TAUpdater::DownloadFinished);
    window.Timer->setInterval(0);
    window.Timer->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Text(window, "lProgress").size() > 0; }, 10000))
        << c.what;
    c.stop(window);
    // Each stop hides the window at once, before the download has reported its end.
    EXPECT_FALSE(window.isVisible()) << c.what;
    ASSERT_TRUE(finished.wait(5000)) << c.what;
    // A stopped download reports false, starts nothing, leaves no file and shows no dialog.
    EXPECT_FALSE(finished.first().first().toBool()) << c.what;
    EXPECT_EQ(started, 0) << c.what;
    EXPECT_TRUE(FolderFiles().isEmpty()) << c.what << ": " << FolderFiles().join(' ').toStdString();
    EXPECT_TRUE(m_presenter.shown().isEmpty()) << c.what;
  }
}

TEST_F(UpdaterTest, AFolderThatCannotBeWrittenGivesTheThreeLineMessage) {
  m_server.Serve(UpdaterPath(), kProgram);
  m_server.Serve(UpdaterPath() + ".sig", test::Sign(*s_key, kProgram));
  // A folder below a plain file cannot exist, whoever runs the test.
  QFile plain(InFolder("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  // Only the folder changes; the server still offers a correctly signed program, so the failure
  // comes from writing alone.
  UpdaterEnvironment environment = Environment();
  environment.programFolder = InFolder("plain/program");
  TAUpdater window(nullptr, environment);
  EXPECT_FALSE(Download(window));
  ASSERT_EQ(m_presenter.shown().size(), 1);
  EXPECT_EQ(m_presenter.shown()[0].kind, nalogar::DialogKind::Error);
  // Administrators are a Windows notion: elsewhere the system's administrator installs.
#ifdef Q_OS_WIN
  const std::string advice =
      "Prosimo zaženite program kot Skrbnik oz. Administrator (desni klik na bližnjici "
      "Nalogar) in poskusite ponovno.";
#else
  // Outside Windows the advice names the folder that could not be written.
  const std::string advice = "V mapo programa " + environment.programFolder.toStdString() +
                             " ni mogoče pisati, zato novo verzijo namesti skrbnik sistema "
                             "(uporabnik root), na primer s paketom.";
#endif
  EXPECT_EQ(m_presenter.shown()[0].text.toStdString(),
            "Ni mogoče izvesti nadgradnje.\n" + advice +
                "\nLahko pa tudi prenesete novo verzijo iz spletne strani https://www.velnik.si/.");
}

// Both the program file and its .prenos partial download are removed, while an unrelated file
// stays.
TEST_F(UpdaterTest, ALeftOverUpdateProgramIsRemoved) {
  for (const QString& name : {UpdaterFileName(), UpdaterFileName() + ".prenos", QString("keep")}) {
    QFile file(InFolder(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  nalogar::RemoveLeftoverUpdater(m_folder.path());
  EXPECT_EQ(FolderFiles(), QStringList({"keep"}));
}

TEST_F(UpdaterTest, TheMainWindowReachesTheCheckThroughTheRegistry) {
  // Registration must make all three features available to the main window, and the registered
  // check then runs with its own environment instead of the fixture's.
  nalogar::RegisterUpdatesFeatures();
  using nalogar::Feature;
  for (Feature feature : {Feature::Updater, Feature::MessageToMaker, Feature::AboutCard}) {
    EXPECT_TRUE(nalogar::HasFeature(feature));
  }
  // The registered check uses the maker's own key and the system's authorities,
  // so the test server's certificate is refused, and the failure says so.
  m_server.Serve("/apps/nalogar/latest", "392");
  std::optional<VersionAnswer> answer;
  nalogar::CheckForNewVersion(nullptr, [&](const VersionAnswer& a) { answer = a; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
  EXPECT_EQ(answer->kind, VersionAnswer::Kind::Failed);
  EXPECT_TRUE(answer->failure.startsWith("Napaka: varne povezave s strežnikom 127.0.0.1"))
      << answer->failure.toStdString();
}
