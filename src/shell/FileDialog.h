#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

// Every window that chooses a file asks through here, so that tests pick a
// file without a modal dialog.
namespace nalogar {

struct FileDialogRequest {
  bool save = false;
  QString title;                    // "CSV", "Izberi RTF dokument"
  QString defaultSuffix;            // "csv"
  QString defaultName;              // save only: "Nalogar_placniki"
  QString filter;                   // "*.csv"; empty: every file
  bool askBeforeReplacing = false;  // save only: the dialog asks before replacing a file
};

// Returns the chosen path, or an empty text when the user cancelled.
using FileChooser = std::function<QString(QWidget* parent, const FileDialogRequest& request)>;
// Installs a chooser for tests; nullptr restores the file dialogs.
void SetFileChooser(FileChooser chooser);
QString ChooseFile(QWidget* parent, const FileDialogRequest& request);

// A file's size as the file dialog lists it: "512 bajtov", "2 bajta",
// "1,5 kB" (kilobytes of 1024 bytes), "4,8 MB".
QString FileSizeText(qint64 bytes);

}  // namespace nalogar
