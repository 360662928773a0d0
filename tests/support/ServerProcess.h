#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace nalogar::test {

// A test server written in Python (scripts beside this file), started for one
// test and stopped with it. The script prints the port it listens on.
class ServerProcess {
 public:
  ServerProcess(const QString& script, const QStringList& arguments);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return m_port; }

 private:
  QProcess m_process;
  int m_port = 0;
};

}  // namespace nalogar::test
