#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

#include "shell/FileDialog.h"

// Reading and writing the CSV file; it is chosen through the file dialog seam.
namespace nalogar {

// Far more than any payers list: a million payers of 60 characters each.
inline constexpr qint64 kMaxCsvFileBytes = 64 * 1024 * 1024;

// What reading a file piece by piece hands over: the next bytes. Returning
// false stops the reading there.
using FilePiece = std::function<bool(QByteArrayView bytes)>;

// Reads a regular file of at most maxBytes in pieces of pieceBytes, so no
// more than a piece is held at once. A device, a pipe or a folder is refused
// before it is opened (a pipe would wait for a writer, a device could give
// bytes without end), and so is a larger file, also one that grows while it
// is read. Returns a Slovenian message when the file cannot be read.
std::optional<QString> ReadFileInPieces(const QString& path, const FilePiece& piece,
                                        qint64 maxBytes = kMaxCsvFileBytes,
                                        qint64 pieceBytes = 256 * 1024);

// Writes the whole file at once: the old file is replaced only when the new
// one is complete, so a failed write leaves it as it was. Returns a Slovenian
// message on failure.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace nalogar
