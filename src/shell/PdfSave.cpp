/*
 * Saves a page run as a PDF. AddPdfSaving puts a "Shrani PDF" action after the toolbar's print
 * button, and a checkbox as well where the run has a blank form. Triggering the action asks for a
 * path through ChoosePdfFile and passes it to SavePdf, which runs the output job and shows any
 * problem in a dialog. The checkbox reads and writes one stored setting, so its state carries over
 * to the next window that offers it.
 */
#include "shell/PdfSave.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <QToolBar>

#include "platform/settings/SettingsKeys.h"
#include "sheets/OutputJob.h"
#include "shell/FileDialog.h"
#include "shell/MsgDlg.h"
#include "shell/PrintAction.h"
#include "shell/WindowParts.h"

namespace nalogar {

namespace {

// A name that every file system takes: the run's name without the
// characters some of them refuse, and the date.
QString SuggestedName(const QString& jobName) {
  // Every refused character and every whitespace becomes an underscore, and a blank name falls
  // back to "Nalogar"; "Nalogi a/b" becomes "Nalogi_a_b_" followed by today's date as yyyy-MM-dd
  // and ".pdf".
  QString name = jobName.trimmed();
  static const QString kRefused = QStringLiteral("\\/:*?\"<>|");
  for (QChar& c : name)
    if (kRefused.contains(c) || c.isSpace()) c = QLatin1Char('_');
  if (name.isEmpty()) name = QStringLiteral("Nalogar");
  return name + QLatin1Char('_') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral(".pdf");
}

}  // namespace

bool PdfWithForm() { return SettingsStore().Read(keys::pdf::ObrazecVOzadju); }

void SetPdfWithForm(bool withForm) { SettingsStore().Write(keys::pdf::ObrazecVOzadju, withForm); }

QCheckBox* MakePdfFormCheck(QWidget* parent) {
  QCheckBox* check = MakeCheck(parent, QStringLiteral("cObrazec"),
                               QStringLiteral("Z obrazcem v ozadju"), PdfWithForm());
  check->setToolTip(
      QStringLiteral(u"Brez obrazca je datoteka namenjena tiskanju na predtiskan obrazec."));
  // Each toggle is stored at once, with nothing to confirm.
  QObject::connect(check, &QCheckBox::toggled, check, &SetPdfWithForm);
  return check;
}

QString ChoosePdfFile(QWidget* parent, const QString& jobName) {
  FileDialogRequest request;
  request.save = true;
  request.askBeforeReplacing = true;
  request.title = QStringLiteral("Shrani PDF");
  request.defaultSuffix = QStringLiteral("pdf");
  // In the documents folder where there is one; else where the dialog opens.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder is used only when it exists; otherwise the bare name is given and the
  // dialog chooses the folder.
  request.defaultName = !documents.isEmpty() && QDir(documents).exists()
                            ? QDir(documents).filePath(SuggestedName(jobName))
                            : SuggestedName(jobName);
  request.filter = QStringLiteral("PDF (*.pdf)");
  QString path = ChooseFile(parent, request);
  if (path.isEmpty()) return path;
  // The comparison ignores case, so "Nalog.PDF" is kept as chosen, while a name without the
  // extension gets ".pdf" appended.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  return path;
}

bool SavePdf(report::PageRun& run, const QString& path, bool withForm) {
  // Any problem the outcome yields is shown in a dialog, and the save then returns false.
  if (const std::optional<PrintProblem> problem =
          PresentOutcome(RunOutputJob(run, OutputTarget::Pdf(path, withForm)))) {
    ShowDialog(problem->text, problem->kind, true);
    return false;
  }
  return true;
}

void AddPdfSaving(QToolBar& toolbar, report::PageRun& run) {
  const QList<QAction*> actions = toolbar.actions();
  // Right after the print button, so both stay in view in a narrow window.
  QAction* before = actions.size() > 1 ? actions[1] : nullptr;
  auto* save = new QAction(QStringLiteral("Shrani PDF"), &toolbar);
  save->setObjectName("sbShraniPDF");
  save->setToolTip(QStringLiteral("Shrani PDF"));
  // Offered only where there is a form to put behind the sheets.
  QCheckBox* form = run.hasBlankForm() ? MakePdfFormCheck(&toolbar) : nullptr;
  // The lambda holds the toolbar and the run by reference, so the run must live at least as long
  // as the toolbar; the toolbar as context ends the connection when the toolbar goes.
  QObject::connect(save, &QAction::triggered, &toolbar, [&toolbar, &run, form] {
    const QString path = ChoosePdfFile(toolbar.window(), run.jobName());
    // Without a checkbox the PDF is always saved without the form.
    if (!path.isEmpty()) SavePdf(run, path, form && form->isChecked());
  });
  toolbar.insertAction(before, save);
  if (form) toolbar.insertWidget(before, form);
  // Each item is inserted before the same action, so the order becomes print, save, checkbox,
  // separator.
  toolbar.insertSeparator(before);
}

}  // namespace nalogar
