#include "platform/FileErrors.h"

#include <QIODevice>

namespace nalogar {

namespace {

// The system's words for the common reasons: the C library's on Linux, and
// Qt's own where it says them itself ("file to open is a directory").
struct Reason {
  const char* system;
  const char16_t* slovenian;
};

constexpr Reason kReasons[] = {
    {"No such file or directory", u"datoteka ali mapa ne obstaja"},
    {"Permission denied", u"ni dovoljenja za dostop"},
    {"No space left on device", u"na disku ni več prostora"},
    {"Is a directory", u"to je mapa, ne datoteka"},
    {"file to open is a directory", u"to je mapa, ne datoteka"},
    {"Read-only file system", u"na ta disk ni mogoče pisati, ker je le za branje"},
};

}  // namespace

QString FileErrorReason(const QString& systemReason) {
  const QString reason = systemReason.trimmed();
  for (const Reason& known : kReasons)
    if (reason.compare(QLatin1String(known.system), Qt::CaseInsensitive) == 0)
      return QString::fromUtf16(known.slovenian);
  return reason;
}

QString FileErrorReason(const QIODevice& device) { return FileErrorReason(device.errorString()); }

}  // namespace nalogar
