/*
 * Test helpers that read and write whole files and keep a file read-only for a scope.
 * UnwritableFile first drops the write permission. When the process runs as root on Linux, it also
 * sets the file system's immutable flag through ioctl, and ok() then depends on that flag. Its
 * destructor clears the flag and gives the owner write access again.
 */
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace nalogar::test {

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

UnwritableFile::UnwritableFile(const QString& path) : m_path(path) {
  if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser)) return;
    // The administrator writes whatever the permissions say; only the file
    // system's immutable flag stops him.
#ifdef __linux__
  if (geteuid() == 0) {
    m_immutable = SetImmutable(true);
    m_ok = m_immutable;
    return;
  }
#endif
  m_ok = true;
}

UnwritableFile::~UnwritableFile() {
  if (m_immutable) SetImmutable(false);
  // Grants owner read and write whatever the file had before, so the temporary folder holding it
  // can still be removed after the test.
  QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

bool UnwritableFile::SetImmutable([[maybe_unused]] bool on) const {
#ifdef __linux__
  const int fd = open(QFile::encodeName(m_path).constData(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
#else
  return false;
#endif
}

}  // namespace nalogar::test
