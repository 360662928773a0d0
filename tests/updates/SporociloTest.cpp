#include <gtest/gtest.h>

#include <QFrame>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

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
  void SetUp() override { QSettings("Velnik", "Nalogar").clear(); }

  static void ProvisionMail(int port, const QString& password = test::LocalSmtpServer::kPassword) {
    QSettings store("Velnik", "Nalogar");
    store.setValue("Posta/Streznik", "127.0.0.1");
    store.setValue("Posta/Vrata", port);
    store.setValue("Posta/Posiljatelj", "program@velnik.si");
    store.setValue("Posta/Uporabnik", test::LocalSmtpServer::kUser);
    store.setValue("Posta/Geslo", password);
  }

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
    const qsizetype before = m_presenter.shown().size();
    m_window.sbPosljiClick();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !m_window.Sending() && m_presenter.shown().size() > before; }, 20000));
  }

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
  const Case cases[] = {
      {"Jana Šuštar", "jana@example.si", "Pozdravljeni!\nČudovit program.", "jana@example.si",
       "Ime: Jana Šuštar\r\nePošta: jana@example.si\r\n\r\nPozdravljeni!\r\nČudovit program."},
      {"", "", "", "(none)", "Ime: \r\nePošta: \r\n\r\n"},
      {"Miha", "Miha <miha@example.si>", "Hvala", "(none)",
       "Ime: Miha\r\nePošta: Miha <miha@example.si>\r\n\r\nHvala"},
  };
  int sent = 0;
  for (const Case& c : cases) {
    m_presenter.clear();
    Fill(c.name, c.email, c.text);
    Send();
    ASSERT_EQ(m_presenter.shown().size(), 1) << c.name.toStdString();
    EXPECT_EQ(m_presenter.shown()[0].text.toStdString(), "Sporočilo je bilo poslano. Hvala!");
    EXPECT_EQ(m_presenter.shown()[0].kind, DialogKind::Information);
    EXPECT_EQ(Fields(), QStringList({c.name, c.email, c.text}));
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
  EXPECT_EQ(server.Received().size(), sent + 1);
}

TEST_F(SporociloTest, AnEmailWithALineBreakAddsNoHeader) {
  const test::LocalSmtpServer server;
  ProvisionMail(server.port());
  const QString injected = "jana@example.si\r\nBcc: vsi@example.si";
  Fill("Jana", injected, "Živjo");
  // Whatever the line edit keeps of the pasted text goes into the body only.
  const QString kept = Fields()[1];
  Send();
  const QList<QJsonObject> received = server.Received();
  ASSERT_EQ(received.size(), 1) << m_presenter.texts().join('\n').toStdString();
  EXPECT_EQ(Header(received[0], "Bcc"), "(none)");
  EXPECT_EQ(Header(received[0], "Reply-To"), "(none)");
  EXPECT_EQ(received[0]["rcpt_tos"].toArray(), QJsonArray({"info@velnik.si"}));
  EXPECT_TRUE(received[0]["body"].toString().startsWith("Ime: Jana\r\nePošta: " + kept));
  const nalogar::MailMessage message =
      nalogar::BuildMakerMail("Jana", injected, "Živjo", "program@velnik.si", "info@velnik.si");
  EXPECT_TRUE(message.replyTo.isEmpty());
  EXPECT_TRUE(message.body.contains(injected));
}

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
  Send();
  ASSERT_EQ(m_presenter.shown().size(), 1);
  EXPECT_TRUE(
      m_presenter.shown()[0].text.startsWith("Pošiljanje sporočil iz programa ni nastavljeno."));
  EXPECT_EQ(Fields(), QStringList({"Jana", "jana@example.si", "Živjo"}));
}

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

TEST_F(SporociloTest, TheWindowWaitsForTheServerWithoutFreezingAndStays) {
  // A mail server that takes the connection and says nothing.
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  ProvisionMail(silent.serverPort());
  m_window.show();
  m_presenter.clear();
  Fill("Jana", "jana@example.si", "Živjo");
  QTest::mouseClick(m_window.findChild<QPushButton*>("sbPoslji"), Qt::LeftButton);
  // The click has returned while the server keeps silent.
  EXPECT_TRUE(m_window.Sending());
  EXPECT_TRUE(m_window.findChild<QFrame*>("panP")->isVisible());
  EXPECT_FALSE(m_window.findChild<QPushButton*>("sbPoslji")->isEnabled());
  ASSERT_TRUE(silent.waitForNewConnection(5000));
  QTcpSocket* connection = silent.nextPendingConnection();
  // Until the server answers, the window stays: the user learns whether it went.
  QTest::keyClick(m_window.findChild<QLineEdit*>("eIme"), Qt::Key_Escape);
  m_window.close();
  EXPECT_TRUE(m_window.isVisible());
  EXPECT_TRUE(m_presenter.shown().isEmpty());
  connection->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window.Sending(); }, 20000));
  ASSERT_EQ(m_presenter.shown().size(), 1);
  EXPECT_TRUE(m_presenter.shown()[0].text.startsWith("Prišlo je do napake pri pošiljanju"));
  EXPECT_TRUE(m_window.findChild<QFrame*>("panP")->isHidden());
  EXPECT_EQ(Fields(), QStringList({"Jana", "jana@example.si", "Živjo"}));
  m_window.close();
  EXPECT_FALSE(m_window.isVisible());
}

TEST_F(SporociloTest, EscapeKeepsAWrittenMessage) {
  const test::LocalSmtpServer server;
  ProvisionMail(server.port());
  for (const bool written : {false, true}) {
    TASporocilo window(nullptr, test::Certificates().caCert);
    window.show();
    auto* text = window.findChild<QPlainTextEdit*>("mTekst");
    if (written) QTest::keyClicks(text, "Pozdravljeni");
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_EQ(window.isVisible(), written);
  }
  EXPECT_TRUE(m_presenter.shown().isEmpty());
}

TEST_F(SporociloTest, SendingErrorsAreShownWithTheContactAndNeverWithThePassword) {
  QSettings("Velnik", "Nalogar").setValue("Izdelovalec/Kontakt", "pomoc@example.si");
  const test::LocalSmtpServer plain = test::LocalSmtpServer::WithoutTls();
  const test::LocalSmtpServer secure;
  struct Case {
    const char* what;
    int port;
    QString password;
  };
  const Case cases[] = {{"no STARTTLS", plain.port(), test::LocalSmtpServer::kPassword},
                        {"a wrong password", secure.port(), "napacno-geslo-123"}};
  for (const Case& c : cases) {
    ProvisionMail(c.port, c.password);
    m_presenter.clear();
    Fill("Jana", "jana@example.si", "Živjo");
    Send();
    ASSERT_EQ(m_presenter.shown().size(), 1) << c.what;
    const QString text = m_presenter.shown()[0].text;
    EXPECT_EQ(m_presenter.shown()[0].kind, DialogKind::Error) << c.what;
    const QString head = "Prišlo je do napake pri pošiljanju sporočila: \n\n";
    const QString tail = "\n\nProsimo pišite nam na e-naslov pomoc@example.si.";
    EXPECT_TRUE(text.startsWith(head)) << c.what;
    EXPECT_TRUE(text.endsWith(tail)) << c.what;
    const QString detail = text.mid(head.size(), text.size() - head.size() - tail.size());
    EXPECT_FALSE(detail.trimmed().isEmpty()) << c.what << ": " << text.toStdString();
    EXPECT_FALSE(text.contains(c.password)) << c.what;
    EXPECT_EQ(Fields(), QStringList({"Jana", "jana@example.si", "Živjo"})) << c.what;
    EXPECT_TRUE(m_window.findChild<QFrame*>("panP")->isHidden()) << c.what;
  }
  EXPECT_TRUE(plain.Logins().isEmpty());
  EXPECT_TRUE(plain.Received().isEmpty());
  EXPECT_TRUE(secure.Received().isEmpty());
}
