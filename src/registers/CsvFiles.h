#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "shell/FileDialog.h"

// Reading and writing the CSV file; it is chosen through the file dialog seam.
namespace nalogar {

struct FileRead {
  QByteArray bytes;
  std::optional<QString> error;  // a Slovenian message when the file cannot be read
};

// Far more than any payers list: a million payers of 60 characters each.
inline constexpr qint64 kMaxCsvFileBytes = 64 * 1024 * 1024;

// Reads a regular file of at most maxBytes. A device, a pipe or a folder is
// refused before it is opened (a pipe would wait for a writer, a device could
// give bytes without end), and so is a larger file.
FileRead ReadWholeFile(const QString& path, qint64 maxBytes = kMaxCsvFileBytes);

// Writes the whole file at once: the old file is replaced only when the new
// one is complete, so a failed write leaves it as it was. Returns a Slovenian
// message on failure.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace nalogar
