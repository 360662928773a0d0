#include "shell/FileDialog.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

#include <utility>

namespace nalogar {

namespace {

FileChooser& Chooser() {
  static FileChooser chooser;
  return chooser;
}

// Qt's list of files gives sizes in units of no language ("KiB") and dates
// in the system's locale, which may be English: the list shows both as the
// rest of the program does.
class SlovenianFileList final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == 3) return files->lastModified(source).toString("dd.MM.yyyy HH:mm");
    return files->isDir(source) ? QString() : FileSizeText(files->size(source));
  }
};

QString DialogChoice(QWidget* parent, const FileDialogRequest& r) {
  QFileDialog dialog(parent, r.title, QString(), r.filter);
  // Qt's own dialog, which speaks Slovenian and lists as above: the desktop's
  // (GTK's under GNOME) follows the system's language, often English.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new SlovenianFileList(&dialog));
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

QString FileSizeText(qint64 bytes) {
  if (bytes >= 1024) {
    return QLocale(QLocale::Slovenian, QLocale::Slovenia)
        .formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
  }
  // Slovenian counts in four forms: 1 bajt, 2 bajta, 3 bajti, 5 bajtov.
  const qint64 hundreds = bytes % 100;
  const char* const form = hundreds == 1                    ? "bajt"
                           : hundreds == 2                  ? "bajta"
                           : hundreds == 3 || hundreds == 4 ? "bajti"
                                                            : "bajtov";
  return QString::number(bytes) + u' ' + QLatin1String(form);
}

void SetFileChooser(FileChooser chooser) { Chooser() = std::move(chooser); }

QString ChooseFile(QWidget* parent, const FileDialogRequest& request) {
  return Chooser() ? Chooser()(parent, request) : DialogChoice(parent, request);
}

}  // namespace nalogar
