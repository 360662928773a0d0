#include "shell/FileDialog.h"

#include <QFileDialog>

#include <utility>

namespace nalogar {

namespace {

FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

QString DialogChoice(QWidget* parent, const FileDialogRequest& r) {
  QFileDialog dialog(parent, r.title, QString(), r.filter);
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(r.defaultSuffix);
  // The platform asks before replacing; an export replaces without a question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.askBeforeReplacing);
  if (!r.defaultName.isEmpty()) dialog.selectFile(r.defaultName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

QString ChooseFile(QWidget* parent, const FileDialogRequest& request) {
  return Chooser() ? Chooser()(parent, request) : DialogChoice(parent, request);
}

}  // namespace nalogar
