#pragma once

#include <QByteArray>
#include <QString>

namespace nalogar::test {

// The file's bytes; empty when it cannot be read.
QByteArray ReadBytes(const QString& path);

// Writes the bytes over the file. A file that cannot be written is a fatal
// failure: wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test there.
void WriteBytes(const QString& path, const QByteArray& bytes);

}  // namespace nalogar::test
