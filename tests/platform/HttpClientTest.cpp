/*
 * Tests HttpClient::Get against a local HTTPS server whose paths are scripted to serve, redirect,
 * drop, hang, drip, flood or stall. Except for the certificate test, the client trusts the
 * server's test authority. Each case checks the ok flag, status, body and Slovenian error text.
 * With a sink given, the body goes to the sink and is reported through a progress callback. Other
 * cases check size limits, deadlines, user cancellation, certificate checks and the refusal of
 * plain HTTP.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTimer>

#include "platform/net/HttpClient.h"
#include "support/LocalHttpsServer.h"
#include "support/TestCrypto.h"

using nalogar::CancelFlag;
using nalogar::HttpClient;
using nalogar::HttpOptions;
using nalogar::HttpResult;
namespace test = nalogar::test;

namespace {

// Options that make a client accept certificates issued by the local server's test authority.
HttpOptions TrustingTestAuthority() { return test::LocalHttpsServer::TrustingClientOptions(); }

class HttpClientTest : public ::testing::Test {
 protected:
  test::LocalHttpsServer m_server;
  // Declared after m_server, so it is constructed after the server and destroyed before it.
  HttpClient m_client{TrustingTestAuthority()};
};

}  // namespace

TEST_F(HttpClientTest, SuccessfulRepliesAndRedirects) {
  m_server.Serve("/latest", "392");
  m_server.Serve("/empty", "", 204);
  m_server.Redirect("/moved", "/latest");
  // Follows two redirects, /moved-twice to /moved to /latest, and still ends with status 200 and
  // body "392".
  m_server.Redirect("/moved-twice", "/moved");
  struct Case {
    const char* path;
    int status;
    QByteArray body;
  };
  // A 204 reply with an empty body still counts as success.
  const Case cases[] = {{"/latest", 200, "392"},
                        {"/empty", 204, ""},
                        {"/moved", 200, "392"},
                        {"/moved-twice", 200, "392"}};
  for (const Case& c : cases) {
    const HttpResult result = m_client.Get(m_server.Url(c.path));
    EXPECT_TRUE(result.ok) << c.path << ": " << result.error.toStdString();
    EXPECT_EQ(result.status, c.status) << c.path;
    EXPECT_EQ(result.body, c.body) << c.path;
  }
}

TEST_F(HttpClientTest, AFailureStatusIsAFailureWithTheStatusAndNoBody) {
  m_server.Serve("/error", "<html>server error page</html>", 500);
  // Error pages larger than what Qt holds for a reader that does not read
  // (256 kB), and larger than the longest reply taken (1 MB).
  m_server.Serve("/large-error", QByteArray(600 * 1024, 'e'), 503);
  // 5 MB, five times the 1 MB limit named above.
  m_server.Serve("/huge-error", QByteArray(5 * 1024 * 1024, 'e'), 500);
  struct Case {
    const char* path;
    int status;
    const char* error;
  };
  const Case cases[] = {
      {"/missing", 404, "na strežniku ni zahtevane datoteke (HTTP 404)"},
      {"/error", 500, "na strežniku je prišlo do napake (HTTP 500)"},
      {"/large-error", 503, "na strežniku je prišlo do napake (HTTP 503)"},
      {"/huge-error", 500, "na strežniku je prišlo do napake (HTTP 500)"},
  };
  for (const Case& c : cases) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QElapsedTimer clock;
    clock.start();
    // A sink is given, so the test can check that no error page is written into it.
    const HttpResult result = m_client.Get(m_server.Url(c.path), &sink);
    // The server's answer at once, not the silence timer's (3 s here).
    EXPECT_LT(clock.elapsed(), 2000) << c.path;
    EXPECT_FALSE(result.ok) << c.path;
    EXPECT_EQ(result.status, c.status) << c.path;
    EXPECT_EQ(result.error.toStdString(), c.error);
    // On a failure status nothing of the reply may reach the sink.
    EXPECT_TRUE(sink.data().isEmpty()) << "an error page went into the file: " << c.path;
  }
}

TEST_F(HttpClientTest, ProgressAndTheBodyGoToTheSinkWithAndWithoutALength) {
  QByteArray program(300000, 'p');
  // Multiplying by 7 and narrowing to char varies the bytes, so lost or reordered chunks would
  // change the data.
  for (int i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7);
  m_server.Serve("/with-length", program);
  m_server.ServeWithoutLength("/without-length", program);
  for (const char* path : {"/with-length", "/without-length"}) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    qint64 lastReceived = 0;
    qint64 firstTotal = 0;
    const HttpResult result = m_client.Get(m_server.Url(path), &sink, [&](qint64 r, qint64 t) {
      // Records the total from the first progress call: the full length when it was sent, and -1
      // when the reply has no length.
      if (lastReceived == 0) firstTotal = t;
      lastReceived = r;
    });
    ASSERT_TRUE(result.ok) << path << ": " << result.error.toStdString();
    EXPECT_EQ(sink.data(), program) << path;
    // With a sink, the body goes only to the sink and result.body stays empty.
    EXPECT_TRUE(result.body.isEmpty()) << path;
    EXPECT_EQ(lastReceived, program.size()) << path;
    EXPECT_EQ(firstTotal, QString(path) == "/with-length" ? program.size() : -1) << path;
  }
}

TEST_F(HttpClientTest, TransportFailuresCarryTheClientsText) {
  m_server.Drop("/drop");
  m_server.Hang("/hang", 10);
  for (const char* path : {"/drop", "/hang"}) {
    const HttpResult result = m_client.Get(m_server.Url(path));
    EXPECT_FALSE(result.ok) << path;
    // A transport failure has no HTTP status, so it stays 0, and it always carries some error
    // text.
    EXPECT_EQ(result.status, 0) << path;
    EXPECT_FALSE(result.error.isEmpty()) << path;
  }
  // A hang in particular must end with the client's own timeout text.
  EXPECT_EQ(m_client.Get(m_server.Url("/hang")).error.toStdString(),
            "strežnik ni odgovoril v roku");
}

TEST_F(HttpClientTest, FailuresAreSaidInSlovenian) {
  // A port nobody listens on: taken, then given back.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 closedPort = closed.serverPort();
  // Closing the listener frees the port, so a connection to it is refused.
  closed.close();
  m_server.Hang("/hang", 10);
  // Redirects to a plain http address, which the client must refuse.
  m_server.Redirect("/to-http", "http://127.0.0.1:9/latest");
  // Redirects to itself, so the client must give up after too many redirects.
  m_server.Redirect("/loop", "/loop");
  struct Case {
    QString url;
    const char* error;
  };
  const Case cases[] = {
      {QString("https://127.0.0.1:%1/latest").arg(closedPort),
       "strežnik 127.0.0.1 je zavrnil povezavo"},
      {"https://ne-obstaja.invalid/latest",
       "strežnika ne-obstaja.invalid ni mogoče najti (ni povezave z internetom ali pa naslov ni "
       "pravi)"},
      {m_server.Url("/hang").toString(), "strežnik ni odgovoril v roku"},
      {m_server.Url("/to-http").toString(),
       "strežnik je preusmeril na naslov, ki ni varen (zahtevan je https)"},
      {m_server.Url("/loop").toString(), "strežnik je preusmeril prevečkrat"},
  };
  for (const Case& c : cases) {
    const HttpResult result = m_client.Get(QUrl(c.url));
    EXPECT_FALSE(result.ok) << c.url.toStdString();
    EXPECT_EQ(result.error.toStdString(), c.error) << c.url.toStdString();
  }
}

TEST_F(HttpClientTest, DripsFloodsStallsAndTheUserEndTheTransfer) {
  HttpOptions options = TrustingTestAuthority();
  // Tight limits: 1000 ms for a response, a 2000 ms deadline for the transfer, and 100 × 1024
  // bytes, the "100 KB" in the messages.
  options.responseTimeoutMs = 1000;
  options.deadlineMs = 2000;
  options.maxBytes = 100 * 1024;
  HttpClient client(options);
  m_server.Drip("/drip", QByteArray(20, 'd'), 1, 300);
  // qint64(2) << 30 is 2147483648 bytes, far beyond the limit.
  m_server.Flood("/flood-announced", qint64(2) << 30, true);
  // 50 << 20 is 52428800 bytes, also beyond the limit.
  m_server.Flood("/flood", 50 << 20, false);
  m_server.Stall("/stall", QByteArray(1000, 's'), 100, 10);
  m_server.Drip("/slow", QByteArray(100, 'x'), 1, 50);
  struct Case {
    const char* path;
    const char* error;
    bool userCancels;
  };
  const Case cases[] = {
      {"/drip", "prenos se ni končal v predvidenem času", false},
      {"/flood-announced", "odgovor strežnika je večji od dovoljenega (100 KB)", false},
      {"/flood", "odgovor strežnika je večji od dovoljenega (100 KB)", false},
      {"/stall", "strežnik ni odgovoril v roku", false},
      {"/slow", "prenos je preklican", true},
  };
  for (const Case& c : cases) {
    // Each case is run twice, once with no sink and once writing to a sink.
    for (const bool toSink : {false, true}) {
      QBuffer sink;
      sink.open(QIODevice::WriteOnly);
      const CancelFlag cancel;
      // The flag is set after 200 ms from the event loop, so Get must keep the loop running while
      // it waits; the lambda holds a copy of the flag, and the test expects that copy to cancel
      // this transfer.
      if (c.userCancels) QTimer::singleShot(200, [cancel] { cancel.Cancel(); });
      const HttpResult result =
          client.Get(m_server.Url(c.path), toSink ? &sink : nullptr, {}, cancel);
      EXPECT_FALSE(result.ok) << c.path;
      EXPECT_EQ(result.error.toStdString(), c.error) << c.path;
      EXPECT_TRUE(result.body.isEmpty()) << c.path;
      // Even a failed transfer writes at most maxBytes into the sink.
      EXPECT_LE(sink.size(), options.maxBytes) << c.path;
    }
  }
}

// Each case must fail with an empty body and some error text: a trusted authority that is not
// trusted, an unknown signer, or a certificate for another host.
TEST(HttpClient, TheServersCertificateAndNameAreChecked) {
  const test::TestCertificates& certificates = test::Certificates();
  struct Case {
    const char* what;
    QString cert;
    QString key;
    bool trustTestAuthority;
  };
  const Case cases[] = {
      {"the test authority not trusted", certificates.serverCert, certificates.serverKey, false},
      {"signed by an unknown authority", certificates.strangerCert, certificates.strangerKey, true},
      {"made out to another host", certificates.otherHostCert, certificates.otherHostKey, true},
  };
  for (const Case& c : cases) {
    test::LocalHttpsServer server(c.cert, c.key);
    server.Serve("/latest", "392");
    // Default options do not trust the test authority, which the first case depends on.
    HttpClient client(c.trustTestAuthority ? TrustingTestAuthority() : HttpOptions{});
    const HttpResult result = client.Get(server.Url("/latest"));
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_TRUE(result.body.isEmpty()) << c.what;
    EXPECT_FALSE(result.error.isEmpty()) << c.what;
  }
}

TEST(HttpClient, PlainHttpIsRefusedBeforeAnythingIsSent) {
  HttpClient client;
  // The request must fail before any connection, and the error must mention https.
  const HttpResult result = client.Get(QUrl("http://127.0.0.1:9/apps/nalogar/latest"));
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.error.contains("https")) << result.error.toStdString();
}
