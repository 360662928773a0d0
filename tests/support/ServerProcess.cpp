#include "support/ServerProcess.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>

namespace nalogar::test {

ServerProcess::ServerProcess(const QString& script, const QStringList& arguments) {
  const QString source = QStringLiteral(NALOGAR_SOURCE_DIR);
  // The system's Python is the one with aiosmtpd.
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.start("/usr/bin/python3", QStringList{source + "/tests/support/" + script} + arguments);
  while (m_process.waitForReadyRead(15000)) {
    if (m_process.canReadLine()) break;
  }
  m_port = m_process.readLine().trimmed().toInt();
  EXPECT_GT(m_port, 0) << "the test server " << script.toStdString() << " did not start";
}

ServerProcess::~ServerProcess() {
  m_process.kill();
  m_process.waitForFinished(5000);
}

}  // namespace nalogar::test
