/*
 * Exercises the message-to-maker window TASporocilo against a local SMTP server that records each
 * mail as a JSON object with headers, recipients and body. Each test writes mail settings into the
 * Posta group of QSettings and fills the three fields by object name. It presses send through
 * sbPosljiClick, then waits until the window stops sending and the scripted presenter has shown a
 * new dialog. The checks cover the dialog's text and kind, that the fields survive every outcome,
 * what reached the server, and the last line of the program's log.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

#include "platform/DataFolder.h"
#include "support/LocalSmtpServer.h"
#include "support/ScriptedPresenter.h"
#include "support/TestCrypto.h"
#include "updates/Sporocilo.h"

using nalogar::DialogKind;
using nalogar::TASporocilo;
namespace test = nalogar::test;

namespace {

class SporociloTest : public ::testing::Test {
 protected:
  // Clears every stored setting, so each test starts without mail settings, and so does each case
  // that calls SetUp again. The data folder must exist before a send writes to the log.
  void SetUp() override {
    QSettings("Velnik", "Nalogar").clear();
    nalogar::EnsureDataFolder();  // the log lives there
  }

  // Points the window at the local server on 127.0.0.1. The user name and password default to the
  // ones that server accepts; a case passes another password to make the login fail.
  static void ProvisionMail(int port, const QString& password = test::LocalSmtpServer::kPassword) {
    QSettings store("Velnik", "Nalogar");
    store.setValue("Posta/Streznik", "127.0.0.1");
    store.setValue("Posta/Vrata", port);
    store.setValue("Posta/Posiljatelj", "program@velnik.si");
    store.setValue("Posta/Uporabnik", test::LocalSmtpServer::kUser);
    store.setValue("Posta/Geslo", password);
  }

  // Looks the widgets up by object name; a renamed widget makes findChild return null here.
  void Fill(const QString& name, const QString& email, const QString& text) {
    m_window.findChild<QLineEdit*>("eIme")->setText(name);
    m_window.findChild<QLineEdit*>("eMail")->setText(email);
    m_window.findChild<QPlainTextEdit*>("mTekst")->setPlainText(text);
  }
  QStringList Fields() const {
    return {m_window.findChild<QLineEdit*>("eIme")->text(),
            m_window.findChild<QLineEdit*>("eMail")->text(),
            m_window.findChild<QPlainTextEdit*>("mTekst")->toPlainText()};
  }
  // Sends (in the background) and waits for the answer.
  void Send() {
    // Counts the dialogs already shown so the wait needs a new one; otherwise a dialog left from
    // an earlier case would end the wait at once. A timeout fails only the expectation, and the
    // caller's own checks still run.
    const qsizetype before = m_presenter.shown().size();
    m_window.sbPosljiClick();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !m_window.Sending() && m_presenter.shown().size() > before; }, 20000));
  }

  // Splits the whole log on CRLF and skips empty pieces, so a trailing line end does not produce
  // an empty last line. An unreadable or empty log gives an empty string.
  static QString LastLogLine() {
    QFile log(nalogar::LogFilePath());
    if (!log.open(QIODevice::ReadOnly)) return {};
    const QStringList lines =
        QString::fromLocal8Bit(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last();
  }

  // Each header is a two-element array of name and value. Names match without regard to case, and
  // the first match wins. A missing header comes back as the literal (none), which the cases
  // compare against.
  static QString Header(const QJsonObject& mail, const QString& name) {
    for (const QJsonValue& header : mail["headers"].toArray()) {
      if (header.toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0) {
        return header.toArray()[1].toString();
      }
    }
    return "(none)";
  }

  test::ScriptedPresenter m_presenter;
  TASporocilo m_window{nullptr, test::Certificates().caCert};
};

}  // namespace

TEST_F(SporociloTest, TheMessageArrivesAsTabledAndTheWindowKeepsItsFields) {
  const test::LocalSmtpServer server;
  ProvisionMail(server.port());
  struct Case {
    QString name;
    QString email;
    QString text;
    QString replyTo;
    QString body;
  };
  // The three cases are a message with Slovenian letters and a line break, all fields empty, and
  // an address in name-plus-address form. Only the plain address becomes Reply-To; the empty one
  // and the bracketed one give none, yet both appear in the body. Every newline of the text
  // reaches the body as CRLF.
  const Case cases[] = {
      {"Jana Šuštar", "jana@example.si", "Pozdravljeni!\nČudovit program.", "jana@example.si",
       "Ime: Jana Šuštar\r\nePošta: jana@example.si\r\n\r\nPozdravljeni!\r\nČudovit program."},
      {"", "", "", "(none)", "Ime: \r\nePošta: \r\n\r\n"},
      {"Miha", "Miha <miha@example.si>", "Hvala", "(none)",
       "Ime: Miha\r\nePošta: Miha <miha@example.si>\r\n\r\nHvala"},
  };
  // The server keeps every mail across cases, so after each round the received count must equal
  // this running total.
  int sent = 0;
  for (const Case& c : cases) {
    // Emptied per case so shown() holds only this send's dialog.
    m_presenter.clear();
    Fill(c.name, c.email, c.text);
    Send();
    ASSERT_EQ(m_presenter.shown().size(), 1) << c.name.toStdString();
    EXPECT_EQ(m_presenter.shown()[0].text.toStdString(), "Sporočilo je bilo poslano. Hvala!");
    EXPECT_EQ(m_presenter.shown()[0].kind, DialogKind::Information);
    EXPECT_EQ(Fields(), QStringList({c.name, c.email, c.text}));
    // panP is the sending panel; it must be hidden again once the send has ended.
    EXPECT_TRUE(m_window.findChild<QFrame*>("panP")->isHidden());
    const QList<QJsonObject> received = server.Received();
    ASSERT_EQ(received.size(), ++sent);
    const QJsonObject& mail = received.last();
    EXPECT_EQ(Header(mail, "From"), "program@velnik.si");
    EXPECT_EQ(Header(mail, "To"), "info@velnik.si");  // the contact address by default
    EXPECT_EQ(mail["rcpt_tos"].toArray(), QJsonArray({"info@velnik.si"}));
    EXPECT_EQ(Header(mail, "Reply-To"), c.replyTo) << c.email.toStdString();
    EXPECT_EQ(Header(mail, "Subject").toStdString(), "Sporočilo iz programa Nalogar 3.91");
    EXPECT_EQ(mail["body"].toString().toStdString(), c.body.toStdString());
  }
  // Sending again sends the same message again.
  Send();
  // The fields kept from the last case are sent unchanged, giving the server a fourth mail.
  EXPECT_EQ(server.Received().size(), sent + 1);
}

TEST_F(SporociloTest, AnEmailWithALineBreakAddsNoHeader) {
  const test::LocalSmtpServer server;
  ProvisionMail(server.port());
  // The pasted address carries a CRLF followed by what would be a Bcc header line.
  const QString injected = "jana@example.si\r\nBcc: vsi@example.si";
  Fill("Jana", injected, "Živjo");
  // Whatever the line edit keeps of the pasted text goes into the body only.
  const QString kept = Fields()[1];
  Send();
  const QList<QJsonObject> received = server.Received();
  ASSERT_EQ(received.size(), 1) << m_presenter.texts().join('\n').toStdString();
  // Neither a Bcc nor a Reply-To header appears, and the contact address stays the only recipient,
  // so the line break reached the mail neither as a header nor as an extra RCPT.
  EXPECT_EQ(Header(received[0], "Bcc"), "(none)");
  EXPECT_EQ(Header(received[0], "Reply-To"), "(none)");
  EXPECT_EQ(received[0]["rcpt_tos"].toArray(), QJsonArray({"info@velnik.si"}));
  // The body is compared with whatever the line edit kept rather than with the pasted text, since
  // the widget may have changed it.
  EXPECT_TRUE(received[0]["body"].toString().startsWith("Ime: Jana\r\nePošta: " + kept));
  // Builds the mail directly from the raw text, so the rule is checked even where the widget would
  // have left the line break in. The result has no Reply-To, and the text goes into the body
  // untouched.
  const nalogar::MailMessage message =
      nalogar::BuildMakerMail("Jana", injected, "Živjo", "program@velnik.si", "info@velnik.si");
  EXPECT_TRUE(message.replyTo.isEmpty());
  EXPECT_TRUE(message.body.contains(injected));
}

// With no server configured, the window shows the notice as soon as it is shown, naming the
// contact address from Izdelovalec/Kontakt. It also disables the send button.
TEST_F(SporociloTest, WithoutMailSettingsTheWindowSaysSoWhenItOpens) {
  QSettings("Velnik", "Nalogar").setValue("Izdelovalec/Kontakt", "pomoc@example.si");
  TASporocilo window(nullptr, test::Certificates().caCert);
  window.show();
  // Before anything is written.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_presenter.shown().isEmpty(); }, 2000));
  ASSERT_EQ(m_presenter.shown().size(), 1);
  EXPECT_EQ(m_presenter.shown()[0].text.toStdString(),
            "Pošiljanje sporočil iz programa ni nastavljeno.\n\n"
            "Prosimo pišite nam na e-naslov pomoc@example.si.");
  EXPECT_FALSE(window.findChild<QPushButton*>("sbPoslji")->isEnabled());
  m_presenter.clear();
  // A window that is not shown still answers a send the same way.
  Fill("Jana", "jana@example.si", "Živjo");
  // This send goes to the fixture's own window, which was never shown. It gets the same notice,
  // and its fields stay as filled.
  Send();
  ASSERT_EQ(m_presenter.shown().size(), 1);
  EXPECT_TRUE(
      m_presenter.shown()[0].text.startsWith("Pošiljanje sporočil iz programa ni nastavljeno."));
  EXPECT_EQ(Fields(), QStringList({"Jana", "jana@example.si", "Živjo"}));
}

// Each case sets one value that carries a line break, a display name or a path where a bare
// address or host is expected. The window refuses it before connecting and names the offending
// setting. The Logins and Received checks at the end confirm no connection was made.
TEST_F(SporociloTest, MailSettingsThatCouldAddCommandsAreRefused) {
  const test::LocalSmtpServer server;
  struct Case {
    const char* key;
    QString value;
    const char* what;
  };
  const Case cases[] = {
      {"Posta/Posiljatelj", "program@velnik.si\r\nRCPT TO:<vsi@example.si>", "naslov pošiljatelja"},
      {"Posta/Prejemnik", "info@velnik.si\nRCPT TO:<vsi@example.si>", "naslov prejemnika"},
      {"Posta/Prejemnik", "Info <info@velnik.si>", "naslov prejemnika"},
      {"Posta/Streznik", "127.0.0.1/pot", "strežnik"},
      {"Posta/Uporabnik", "uporabnik\r\nQUIT", "uporabniško ime"},
  };
  for (const Case& c : cases) {
    // Clearing through SetUp keeps the previous case's bad value from lingering. ProvisionMail
    // then restores the good settings before one of them is overridden.
    SetUp();
    ProvisionMail(server.port());
    QSettings("Velnik", "Nalogar").setValue(c.key, c.value);
    m_presenter.clear();
    Fill("Jana", "jana@example.si", "Živjo");
    Send();
    ASSERT_EQ(m_presenter.shown().size(), 1) << c.key;
    EXPECT_EQ(m_presenter.shown()[0].text.toStdString(),
              QString("Pošiljanje sporočil iz programa ni pravilno nastavljeno (%1).\n\n"
                      "Prosimo pišite nam na e-naslov info@velnik.si.")
                  .arg(c.what)
                  .toStdString());
  }
  EXPECT_TRUE(server.Logins().isEmpty());
  EXPECT_TRUE(server.Received().isEmpty());
}

// A server that takes the data and never answers keeps the send running. This lets each of three
// ways of stopping it be tried in turn on the same window.
TEST_F(SporociloTest, ASendOnItsWayShowsProgressAndStopsOnCancelEscOrClose) {
  // The server takes the message and then says nothing, not even goodbye.
  const test::LocalSmtpServer server = test::LocalSmtpServer::SilentAfterData();
  ProvisionMail(server.port());
  m_window.show();
  m_presenter.clear();
  Fill("Jana", "jana@example.si", "Živjo");
  auto* panel = m_window.findChild<QFrame*>("panP");
  auto* cancel = m_window.findChild<QPushButton*>("sbPreklici");
  auto* progress = m_window.findChild<QProgressBar*>("pbPoslano");
  ASSERT_TRUE(cancel && progress);
  // The three ways are the cancel button, Esc in the text field and closing the window. Close
  // comes last because it hides the window the other two need.
  const std::function<void()> stops[] = {
      [&] { QTest::mouseClick(cancel, Qt::LeftButton); },
      [&] { QTest::keyClick(m_window.findChild<QPlainTextEdit*>("mTekst"), Qt::Key_Escape); },
      [&] { m_window.close(); },
  };
  int taken = 0;
  for (const auto& stop : stops) {
    QTest::mouseClick(m_window.findChild<QPushButton*>("sbPoslji"), Qt::LeftButton);
    // The click has returned while the server keeps silent.
    EXPECT_TRUE(m_window.Sending());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_FALSE(m_window.findChild<QPushButton*>("sbPoslji")->isEnabled());
    // Waiting for the silently taken count to pass the previous round's value means this round's
    // message has fully left the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.MessagesTakenSilently() > taken; }, 10000));
    ++taken;
    // All of it has gone; the window says it waits for the server.
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress->value() == 100; }, 2000));
    EXPECT_EQ(m_window.findChild<QLabel*>("lPosiljanje")->text(),
              u"Čakanje na potrditev strežnika..."_qs);
    // Stopping must end the send within 1.5 s even though the server never replies, so the window
    // may not wait for a server timeout.
    QElapsedTimer clock;
    clock.start();
    stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window.Sending(); }, 5000)) << taken;
    EXPECT_LT(clock.elapsed(), 1500) << taken;
    // The user stopped it: no message about it, and nothing written is lost.
    EXPECT_TRUE(m_presenter.shown().isEmpty()) << m_presenter.texts().join('\n').toStdString();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(Fields(), QStringList({"Jana", "jana@example.si", "Živjo"}));
  }
  // Cancel and Esc leave the window open; closing closes it.
  EXPECT_FALSE(m_window.isVisible());
}

// Esc closes a window whose text field is empty but keeps one with typed text. In both cases
// nothing is asked through the presenter.
TEST_F(SporociloTest, EscapeKeepsAWrittenMessage) {
  const test::LocalSmtpServer server;
  ProvisionMail(server.port());
  for (const bool written : {false, true}) {
    // A new window for each round, shown so keyClick has a visible target and isVisible reflects
    // whether Esc closed it.
    TASporocilo window(nullptr, test::Certificates().caCert);
    window.show();
    auto* text = window.findChild<QPlainTextEdit*>("mTekst");
    if (written) QTest::keyClicks(text, "Pozdravljeni");
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(window.isVisible(), written);
  }
  EXPECT_TRUE(m_presenter.shown().isEmpty());
}

TEST_F(SporociloTest, SendingErrorsAreSaidInSlovenianWithTheDetailsInTheLog) {
  QSettings("Velnik", "Nalogar").setValue("Izdelovalec/Kontakt", "pomoc@example.si");
  // Three servers for three failures: one without STARTTLS, one whose certificate comes from an
  // authority the window does not trust, and a proper one that is given the wrong password.
  const test::LocalSmtpServer plain = test::LocalSmtpServer::WithoutTls();
  const test::LocalSmtpServer stranger(test::LocalSmtpServer::Tls{
      test::Certificates().strangerCert, test::Certificates().strangerKey});
  const test::LocalSmtpServer secure;
  struct Case {
    int port;
    QString password;
    QString said;
    const char* logged;  // the library's own words, in the log only
  };
  // logged is matched without regard to case. The empty string of the wrong-password case matches
  // any line, so that case checks only the Slovenian reason and that the password is absent.
  const Case cases[] = {
      {plain.port(), test::LocalSmtpServer::kPassword,
       u"strežnik ne ponuja šifrirane povezave, zato sporočilo ni bilo poslano (prijava bi "
       u"potovala nezaščitena)"_qs,
       "STARTTLS"},
      {stranger.port(), test::LocalSmtpServer::kPassword,
       u"potrdilu strežnika 127.0.0.1 ni mogoče zaupati, zato sporočilo ni bilo poslano"_qs,
       "certificate"},
      {secure.port(), "napacno-geslo-123", u"prijava na strežnik ni uspela"_qs, ""},
  };
  for (const Case& c : cases) {
    ProvisionMail(c.port, c.password);
    m_presenter.clear();
    Fill("Jana", "jana@example.si", "Živjo");
    Send();
    ASSERT_EQ(m_presenter.shown().size(), 1) << c.said.toStdString();
    EXPECT_EQ(m_presenter.shown()[0].kind, DialogKind::Error);
    EXPECT_EQ(m_presenter.shown()[0].text.toStdString(),
              ("Prišlo je do napake pri pošiljanju sporočila: \n\n" + c.said +
               ".\n\nProsimo pišite nam na e-naslov pomoc@example.si.")
                  .toStdString());
    // The log line must carry the same Slovenian reason as the dialog plus the library's detail,
    // but never the password.
    const QString logLine = LastLogLine();
    EXPECT_TRUE(logLine.contains(c.said)) << logLine.toStdString();
    EXPECT_TRUE(logLine.contains(c.logged, Qt::CaseInsensitive)) << logLine.toStdString();
    EXPECT_FALSE(logLine.contains(c.password)) << logLine.toStdString();
    EXPECT_EQ(Fields(), QStringList({"Jana", "jana@example.si", "Živjo"}));
    EXPECT_TRUE(m_window.findChild<QFrame*>("panP")->isHidden());
  }
  // No login reached the plain server or the stranger, so the password never went out without
  // encryption or to an untrusted peer.
  EXPECT_TRUE(plain.Logins().isEmpty());
  EXPECT_TRUE(stranger.Logins().isEmpty());
  EXPECT_TRUE(plain.Received().isEmpty());
  EXPECT_TRUE(secure.Received().isEmpty());
}

// Builds a text of at least 10 MiB of numbered lines with Slovenian letters. It then times one
// plain read of the field against the send click, which must hand the work to the background.
TEST_F(SporociloTest, ALongMessageIsTakenAtOnceAndPutTogetherWithTheSend) {
  const test::LocalSmtpServer server;
  ProvisionMail(server.port());
  QString text;
  for (int line = 0; text.size() < 10 * 1024 * 1024; ++line)
    text += QString("Vrstica %1: čšž ČŠŽ in še kaj besedila za dolgo sporočilo.\n").arg(line);
  Fill("Jana", "jana@example.si", text);
  auto* field = m_window.findChild<QPlainTextEdit*>("mTekst");
  QElapsedTimer clock;
  clock.start();
  const QString read = field->toPlainText();
  const qint64 readingTakes = clock.elapsed();
  clock.restart();
  m_window.sbPosljiClick();
  const qint64 clickTakes = clock.elapsed();
  // Reading the field out of its document is the least the old way cost.
  EXPECT_LT(clickTakes * 4, readingTakes + 20) << clickTakes << " ms against " << readingTakes;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window.Sending(); }, 60000));
  ASSERT_EQ(m_presenter.shown().size(), 1) << m_presenter.texts().join('\n').toStdString();
  EXPECT_EQ(m_presenter.shown()[0].kind, DialogKind::Information);
  const QList<QJsonObject> received = server.Received();
  ASSERT_EQ(received.size(), 1);
  // Each newline becomes CRLF. The second replace turns the resulting CR CR LF back into one CRLF,
  // so a CRLF already in the text also ends up single.
  QString expected = "Ime: Jana\r\nePošta: jana@example.si\r\n\r\n" + read;
  expected.replace("\n", "\r\n").replace("\r\r\n", "\r\n");
  // Compared with == inside EXPECT_TRUE, so a mismatch prints no 10 MiB strings.
  EXPECT_TRUE(received[0]["body"].toString() == expected);
}
