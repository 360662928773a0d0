/*
 * Checks FormatMail, IsPlainAddress and SendMail against a local SMTP test server. ServerAt points
 * a configuration at the loopback server with its test login and CA certificate. Received and
 * Logins report what the server saw. The tests cover delivery over STARTTLS, blocked header
 * injection, and refusing to log in without TLS or with a wrong certificate. They also cover a
 * failed login, a refused connection, the deadline and cancellation. Each failure carries
 * Slovenian text for the user and a non-empty detail for the log.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTimeZone>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/MailMessage.h"
#include "platform/net/SmtpClient.h"
#include "support/LocalSmtpServer.h"
#include "support/TestCrypto.h"

using nalogar::CancelFlag;
using nalogar::FormatMail;
using nalogar::IsPlainAddress;
using nalogar::MailFailure;
using nalogar::MailMessage;
using nalogar::SendMail;
using nalogar::SmtpServer;
namespace test = nalogar::test;

namespace {

// The password defaults to the test server's own, so only the wrong-password test passes another.
// caFile is the test CA, so certificates the server presents are checked against it.
SmtpServer ServerAt(int port, const QString& password = test::LocalSmtpServer::kPassword) {
  SmtpServer server;
  server.host = "127.0.0.1";
  server.port = port;
  server.heloName = "www.velnik.si";
  server.user = test::LocalSmtpServer::kUser;
  server.password = password;
  server.caFile = test::Certificates().caCert;
  server.timeoutMs = 10000;
  return server;
}

MailMessage Message() {
  // The body has CRLF lines and a line holding only ".", which would end SMTP DATA unless it is
  // escaped. It arrives intact only if the client escapes it. Non-ASCII letters in the subject and
  // body test the utf-8 encoding.
  return {"program@velnik.si", "info@velnik.si", "jana@example.si",
          "Sporočilo iz programa Nalogar 3.91",
          "Ime: Jana Šuštar\r\nePošta: jana@example.si\r\n\r\nČestitke!\r\n.\r\nDruga vrstica"};
}

// Headers arrive as a JSON array of [name, value] pairs in the order received.
QStringList HeaderNames(const QJsonObject& mail) {
  QStringList names;
  for (const QJsonValue& header : mail["headers"].toArray()) {
    names << header.toArray()[0].toString();
  }
  return names;
}

// Names are matched without regard to case. "(none)" stands for a missing header, so a failed
// comparison shows that plainly.
QString Header(const QJsonObject& mail, const QString& name) {
  for (const QJsonValue& header : mail["headers"].toArray()) {
    if (header.toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0) {
      return header.toArray()[1].toString();
    }
  }
  return "(none)";
}

// The user reads what happened in Slovenian; the library's own words are
// kept for the log.
void ExpectFailure(const std::optional<MailFailure>& failure, const QString& text,
                   const char* what) {
  // ASSERT here returns only from this helper, so the later checks are skipped when there is no
  // failure.
  ASSERT_TRUE(failure.has_value()) << what;
  EXPECT_EQ(failure->text.toStdString(), text.toStdString()) << what;
  EXPECT_FALSE(failure->detail.isEmpty()) << what;
  EXPECT_FALSE(failure->cancelled) << what;
}

}  // namespace

TEST(MailMessage, PlainAddresses) {
  struct Case {
    const char* text;
    bool plain;
  };
  const Case cases[] = {
      {"jana@example.si", true},
      {"jana.novak+nalogar@mail.example.si", true},
      {"", false},
      {"jana", false},
      {"jana@example", false},
      {"Jana <jana@example.si>", false},
      {"jana@example.si, miha@example.si", false},
      {"jana@example.si\r\nBcc: vsi@example.si", false},
      {"jana@example.si\n", false},
      {" jana@example.si", false},
      {"jana@exa mple.si", false},
  };
  // The table accepts only a single bare address with a dotted domain. A display name, a list,
  // whitespace or any line break makes it not plain.
  for (const Case& c : cases) EXPECT_EQ(IsPlainAddress(c.text), c.plain) << c.text;
}

TEST(MailMessage, HeadersCannotBeAddedThroughAnyField) {
  MailMessage message = Message();
  // Each field carries a line break followed by a Bcc header.
  message.replyTo = "jana@example.si\r\nBcc: vsi@example.si";
  message.subject = "Zadeva\r\nBcc: vsi@example.si";
  message.from = "program@velnik.si\nBcc: vsi@example.si";
  const QByteArray mail =
      FormatMail(message, QDateTime(QDate(2026, 3, 1), QTime(8, 5, 9), QTimeZone(3600)));
  // The headers end at the first blank line; the +2 keeps the last header's CRLF.
  const QByteArray headers = mail.left(mail.indexOf("\r\n\r\n") + 2);
  EXPECT_FALSE(headers.contains("\nBcc:")) << headers.toStdString();
  // An unsafe reply address drops the Reply-To header entirely rather than being cleaned.
  EXPECT_FALSE(headers.contains("Reply-To")) << headers.toStdString();
  EXPECT_TRUE(headers.startsWith("Date: Sun, 01 Mar 2026 08:05:09 +0100\r\n"))
      << headers.toStdString();
}

TEST(SmtpClient, TheMessageArrivesOverStartTlsWithItsHeadersAndBody) {
  const test::LocalSmtpServer server;
  const auto error = SendMail(ServerAt(server.port()), Message());
  ASSERT_FALSE(error.has_value()) << error->text.toStdString();
  const QList<QJsonObject> received = server.Received();
  ASSERT_EQ(received.size(), 1);
  const QJsonObject& mail = received[0];
  // The server records whether the session was upgraded to TLS before the message came.
  EXPECT_TRUE(mail["tls"].toBool());
  EXPECT_EQ(mail["mail_from"].toString(), "program@velnik.si");
  EXPECT_EQ(mail["rcpt_tos"].toArray(), QJsonArray({"info@velnik.si"}));
  EXPECT_EQ(Header(mail, "From"), "program@velnik.si");
  EXPECT_EQ(Header(mail, "To"), "info@velnik.si");
  EXPECT_EQ(Header(mail, "Reply-To"), "jana@example.si");
  EXPECT_EQ(Header(mail, "Subject"), "Sporočilo iz programa Nalogar 3.91");
  EXPECT_EQ(mail["content_type"].toString(), "text/plain");
  EXPECT_EQ(mail["charset"].toString(), "utf-8");
  EXPECT_EQ(mail["body"].toString(), Message().body);
  // Exactly these headers, in this order, with no extra lines.
  EXPECT_EQ(HeaderNames(mail),
            QStringList({"Date", "From", "To", "Reply-To", "Subject", "MIME-Version",
                         "Content-Type", "Content-Transfer-Encoding"}));
  // Exactly one login reached the server.
  EXPECT_EQ(server.Logins().size(), 1);
}

TEST(SmtpClient, AServerWithoutStartTlsNeverSeesTheLogin) {
  const test::LocalSmtpServer server = test::LocalSmtpServer::WithoutTls();
  const auto failure = SendMail(ServerAt(server.port()), Message());
  ExpectFailure(failure,
                u"strežnik ne ponuja šifrirane povezave, zato sporočilo ni bilo poslano "
                u"(prijava bi potovala nezaščitena)"_qs,
                "no STARTTLS");
  // The detail for the log names the missing STARTTLS.
  EXPECT_TRUE(failure->detail.contains("STARTTLS")) << failure->detail.toStdString();
  EXPECT_TRUE(server.Logins().isEmpty()) << server.Logins().join(',').toStdString();
  EXPECT_TRUE(server.Received().isEmpty());
}

TEST(SmtpClient, AWrongCertificateIsRefusedBeforeTheLogin) {
  const test::TestCertificates& certificates = test::Certificates();
  const test::LocalSmtpServer::Tls wrong[] = {
      {certificates.strangerCert, certificates.strangerKey},
      {certificates.otherHostCert, certificates.otherHostKey},
  };
  // Each wrong certificate pair gets a fresh server, and each must be refused before any login or
  // message.
  for (const auto& tls : wrong) {
    const test::LocalSmtpServer server(tls);
    const auto failure = SendMail(ServerAt(server.port()), Message());
    ExpectFailure(failure,
                  u"potrdilu strežnika 127.0.0.1 ni mogoče zaupati, zato sporočilo ni bilo "
                  u"poslano"_qs,
                  qPrintable(tls.certFile));
    EXPECT_TRUE(server.Logins().isEmpty()) << tls.certFile.toStdString();
    EXPECT_TRUE(server.Received().isEmpty()) << tls.certFile.toStdString();
  }
}

TEST(SmtpClient, AWrongPasswordIsAnErrorThatDoesNotRepeatIt) {
  const test::LocalSmtpServer server;
  const auto failure = SendMail(ServerAt(server.port(), "napacno-geslo-xyz"), Message());
  ExpectFailure(failure, u"prijava na strežnik ni uspela"_qs, "wrong password");
  // The password appears in neither the user's text nor the logged detail.
  EXPECT_FALSE(failure->text.contains("napacno-geslo-xyz"));
  EXPECT_FALSE(failure->detail.contains("napacno-geslo-xyz"));
  EXPECT_TRUE(server.Received().isEmpty());
}

TEST(SmtpClient, ARefusedConnectionIsSaidSo) {
  // A port nobody listens on: taken, then given back.
  QTcpServer closed;
  // Listening without a port takes any free local port; closing it right after leaves that port
  // refusing connections.
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const int port = closed.serverPort();
  closed.close();
  ExpectFailure(SendMail(ServerAt(port), Message()), u"strežnik 127.0.0.1 je zavrnil povezavo"_qs,
                "refused");
}

TEST(SmtpClient, TheDeadlineHoldsWhereverTheServerFallsSilent) {
  // One server says nothing at all; the other takes the whole message and
  // then answers neither it nor the goodbye.
  QTcpServer mute;
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
  const test::LocalSmtpServer afterData = test::LocalSmtpServer::SilentAfterData();
  struct Case {
    const char* what;
    int port;
  };
  const Case cases[] = {{"silent from the start", mute.serverPort()},
                        {"silent after the message", afterData.port()}};
  for (const Case& c : cases) {
    SmtpServer server = ServerAt(c.port);
    server.timeoutMs = 2000;
    QElapsedTimer clock;
    clock.start();
    const auto failure = SendMail(server, Message());
    // The limit is 2000 ms and the bound 3500. The second server stays silent twice, after the
    // message and after the goodbye, so two full waits would take 4000 ms and fail.
    EXPECT_LT(clock.elapsed(), 3500) << c.what;
    ExpectFailure(failure, u"strežnik ni odgovoril v roku"_qs, c.what);
  }
  // Only the second server counts a silently taken message, so both cases together give one.
  EXPECT_EQ(afterData.MessagesTakenSilently(), 1);
}

TEST(SmtpClient, CancellingEndsTheSendAtOnceAlsoWhileTheServerIsSilent) {
  const test::LocalSmtpServer server = test::LocalSmtpServer::SilentAfterData();
  const CancelFlag cancel;
  // Atomic because the user thread writes it and the main thread reads it.
  std::atomic<qint64> cancelledAt{0};
  QElapsedTimer clock;
  clock.start();
  // Cancelled once the server has the message and keeps silent about it.
  std::thread user([&] {
    // Polls every 20 ms until the server has swallowed the message, and cancels anyway after 20 s.
    while (server.MessagesTakenSilently() == 0 && clock.elapsed() < 20000)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancelledAt = clock.elapsed();
    cancel.Cancel();
  });
  qint64 sent = 0;
  qint64 total = 0;
  const auto failure =
      SendMail(ServerAt(server.port()), Message(), cancel, [&](qint64 s, qint64 t) {
        sent = s;
        total = t;
      });
  const qint64 endedAt = clock.elapsed();
  user.join();
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->cancelled);
  EXPECT_EQ(failure->text.toStdString(), "pošiljanje je preklicano");
  // The send must end within one second of Cancel, even with the server still silent.
  EXPECT_LT(endedAt - cancelledAt, 1000);
  EXPECT_EQ(server.MessagesTakenSilently(), 1);
  // The whole message went, and the progress said so.
  EXPECT_GT(total, 0);
  EXPECT_EQ(sent, total);
}
