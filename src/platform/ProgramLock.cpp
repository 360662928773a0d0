#include "platform/ProgramLock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include "platform/DataFolder.h"

namespace nalogar {

namespace {

constexpr char kComeForward[] = "naprej\n";
// A holder that has only just started may not listen yet.
constexpr int kReachMs = 3000;

}  // namespace

ProgramLock::ProgramLock(const QString& dataFolder, QObject* parent)
    : QObject(parent), m_folder(dataFolder), m_lock(QDir(dataFolder).filePath("nalogar.lock")) {
  // A lock is never stale by age: the program may run for weeks. Only a
  // lock whose process is gone is.
  m_lock.setStaleLockTime(0);
  connect(&m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) Answer(socket);
  });
}

QString ProgramLock::ServerName(const QString& dataFolder) {
  const QByteArray path = QDir(dataFolder).absolutePath().toUtf8();
  return QStringLiteral("nalogar-") +
         QString::fromLatin1(
             QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(24));
}

ProgramLock::Outcome ProgramLock::Take() {
  QDir().mkpath(m_folder);
  if (m_lock.tryLock(0)) {
    Listen();
    return Outcome::First;
  }
  if (m_lock.error() != QLockFile::LockFailedError) {
    WriteLog(QStringLiteral(u"Zaklepa mape s podatki ni bilo mogoče narediti."));
    return Outcome::Unlocked;
  }
  const QDeadlineTimer deadline(kReachMs);
  do {
    QLocalSocket socket;
    socket.connectToServer(ServerName(m_folder));
    if (socket.waitForConnected(500)) {
      socket.write(kComeForward);
      if (socket.waitForBytesWritten(1000)) {
        socket.disconnectFromServer();
        return Outcome::Forwarded;
      }
    }
    QThread::msleep(100);
  } while (!deadline.hasExpired());
  return Outcome::Unreachable;
}

void ProgramLock::Listen() {
  const QString name = ServerName(m_folder);
  // A crashed holder's socket is left behind; the lock says it is ours now.
  QLocalServer::removeServer(name);
  m_server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server.listen(name)) {
    WriteLog(QStringLiteral(u"Drugi zagoni programa tega ne bodo mogli priklicati v ospredje: ") +
             m_server.errorString());
  }
}

void ProgramLock::Answer(QLocalSocket* socket) {
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  const auto read = [this, socket] {
    while (socket->canReadLine()) {
      if (socket->readLine() == kComeForward) emit LaterStart();
    }
  };
  connect(socket, &QLocalSocket::readyRead, this, read);
  read();  // what came before the connection was taken
  if (socket->state() == QLocalSocket::UnconnectedState) socket->deleteLater();
}

}  // namespace nalogar
