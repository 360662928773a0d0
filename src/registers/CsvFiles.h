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
FileRead ReadWholeFile(const QString& path);

// Writes the whole file at once: the old file is replaced only when the new
// one is complete, so a failed write leaves it as it was. Returns a Slovenian
// message on failure.
std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace nalogar
