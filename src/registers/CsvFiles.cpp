#include "registers/CsvFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace nalogar {

std::optional<QString> ReadFileInPieces(const QString& path, const FilePiece& piece,
                                        qint64 maxBytes, qint64 pieceBytes) {
  const QString shown = QDir::toNativeSeparators(path);
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    return QStringLiteral(u"To ni navadna datoteka, zato je ni mogoče uvoziti:\n%1").arg(shown);
  const QString tooLarge = QStringLiteral(u"Datoteka je prevelika za uvoz (največ %1 MB):\n%2")
                               .arg(maxBytes / (1024 * 1024))
                               .arg(shown);
  if (info.exists() && info.size() > maxBytes) return tooLarge;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral(u"Datoteke ni mogoče odpreti:\n%1").arg(shown);
  QByteArray buffer(pieceBytes, Qt::Uninitialized);
  qint64 total = 0;
  for (;;) {
    const qint64 got = file.read(buffer.data(), buffer.size());
    if (got < 0) return QStringLiteral(u"Datoteke ni mogoče prebrati:\n%1").arg(shown);
    if (got == 0) return std::nullopt;
    // A file that grew after it was measured is refused all the same.
    total += got;
    if (total > maxBytes) return tooLarge;
    if (!piece(QByteArrayView(buffer.constData(), got))) return std::nullopt;
  }
}

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
    return std::nullopt;
  file.cancelWriting();
  return QStringLiteral(u"Datoteke ni mogoče zapisati:\n%1").arg(QDir::toNativeSeparators(path));
}

}  // namespace nalogar
