#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "support/ServerProcess.h"

namespace nalogar::test {

// A real SMTP server (aiosmtpd) on 127.0.0.1 that requires a login. With a
// certificate it offers STARTTLS and requires it first; without one it offers
// no TLS at all.
class LocalSmtpServer {
 public:
  static constexpr const char* kUser = "posiljatelj";
  static constexpr const char* kPassword = "preizkusno-geslo-15";

  struct Tls {
    QString certFile;
    QString keyFile;
  };
  // The server certificate of the test authority.
  LocalSmtpServer();
  explicit LocalSmtpServer(const Tls& tls);
  static LocalSmtpServer WithoutTls();
  // Takes the whole message after DATA, then never answers again on that
  // connection, QUIT included.
  static LocalSmtpServer SilentAfterData();

  int port() const { return m_process->port(); }

  // The accepted messages as Python's mail parser read them.
  QList<QJsonObject> Received() const;
  // The mechanisms of the logins tried (none when the client gave up first).
  QStringList Logins() const;
  // How many messages a silent server has taken before falling silent.
  int MessagesTakenSilently() const;

 private:
  explicit LocalSmtpServer(const QStringList& arguments);

  std::unique_ptr<QTemporaryDir> m_out;
  std::unique_ptr<ServerProcess> m_process;
};

}  // namespace nalogar::test
