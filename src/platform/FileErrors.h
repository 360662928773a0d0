#pragma once

#include <QString>

class QIODevice;

namespace nalogar {

// Why a file could not be opened, read or written, as a message ends it in
// brackets: the common reasons (a missing file, no permission, a full disk, a
// folder, a read-only disk) in Slovenian, any other as the system words it.
QString FileErrorReason(const QString& systemReason);

// The same for the device's last error (its errorString()).
QString FileErrorReason(const QIODevice& device);

}  // namespace nalogar
