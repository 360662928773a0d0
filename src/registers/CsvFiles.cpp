#include "registers/CsvFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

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
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  if (!r.defaultName.isEmpty()) dialog.selectFile(r.defaultName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

QString ChooseFile(QWidget* parent, const FileDialogRequest& request) {
  return Chooser() ? Chooser()(parent, request) : DialogChoice(parent, request);
}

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
