#include "registers/CsvFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace nalogar {

FileRead ReadWholeFile(const QString& path, qint64 maxBytes) {
  FileRead result;
  const QString shown = QDir::toNativeSeparators(path);
  const QFileInfo info(path);
  if (info.exists() && !info.isFile()) {
    result.error =
        QStringLiteral(u"To ni navadna datoteka, zato je ni mogoče uvoziti:\n%1").arg(shown);
    return result;
  }
  const auto tooLarge = [&] {
    result.bytes.clear();
    result.error = QStringLiteral(u"Datoteka je prevelika za uvoz (največ %1 MB):\n%2")
                       .arg(maxBytes / (1024 * 1024))
                       .arg(shown);
    return result;
  };
  if (info.exists() && info.size() > maxBytes) return tooLarge();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = QStringLiteral(u"Datoteke ni mogoče odpreti:\n%1").arg(shown);
    return result;
  }
  // One byte past the limit tells a file that grew after it was measured.
  result.bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    result.bytes.clear();
    result.error = QStringLiteral(u"Datoteke ni mogoče prebrati:\n%1").arg(shown);
  } else if (result.bytes.size() > maxBytes) {
    return tooLarge();
  }
  return result;
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
    return std::nullopt;
  file.cancelWriting();
  return QStringLiteral(u"Datoteke ni mogoče zapisati:\n%1").arg(QDir::toNativeSeparators(path));
}

}  // namespace nalogar
