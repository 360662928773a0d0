#pragma once

#include <QByteArray>
#include <QString>

namespace nalogar::test {

// The file's bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);

// Writes the bytes over the file. A file that cannot be written is a fatal
// failure: wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test there.
void WriteBytes(const QString& path, const QByteArray& bytes);

// Makes a file that nobody may change, its owner and the administrator
// included (the tests may run as root, whom permissions do not stop), for
// the object's lifetime. ok() is false where the system does not allow it.
class UnwritableFile {
 public:
  explicit UnwritableFile(const QString& path);
  ~UnwritableFile();
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;

  bool ok() const { return m_ok; }

 private:
  bool SetImmutable(bool on) const;

  QString m_path;
  bool m_ok = false;
  bool m_immutable = false;
};

}  // namespace nalogar::test
