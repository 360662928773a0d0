#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Choosing, reading and writing the CSV file. The choice goes through a seam
// so that tests pick a file without a modal dialog.
namespace nalogar {

struct FileDialogRequest {
  bool save = false;
  QString title;          // "CSV"
  QString defaultSuffix;  // "csv"
  QString defaultName;    // save only: "Nalogar_placniki"
  QString filter;         // "*.csv"
};

// Returns the chosen path, or an empty text when the user cancelled.
using FileChooser = std::function<QString(QWidget* parent, const FileDialogRequest& request)>;
// Installs a chooser for tests; nullptr restores the file dialogs.
void SetFileChooser(FileChooser chooser);
QString ChooseFile(QWidget* parent, const FileDialogRequest& request);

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
