#include "registers/CsvFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace nalogar {

FileRead ReadWholeFile(const QString& path) {
  QFile file(path);
  FileRead result;
  if (!file.open(QIODevice::ReadOnly)) {
    result.error =
        QStringLiteral(u"Datoteke ni mogoče odpreti:\n%1").arg(QDir::toNativeSeparators(path));
    return result;
  }
  result.bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.bytes.clear();
    result.error =
        QStringLiteral(u"Datoteke ni mogoče prebrati:\n%1").arg(QDir::toNativeSeparators(path));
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
