#pragma once

#include <QString>

#include "platform/report/ReportOutput.h"

class QCheckBox;
class QToolBar;
class QWidget;

// Sheets saved as a PDF file instead of printed: a filled UPN QR sheet with
// the blank form behind it is a payment order that can be sent by e-mail.
namespace nalogar {

// The remembered choice of the blank form behind the filled boxes (on by
// default); without it the file prints onto a pre-printed sheet.
bool PdfWithForm();
void SetPdfWithForm(bool withForm);
// "Z obrazcem v ozadju" (`cObrazec`): shows the remembered choice and
// remembers every change.
QCheckBox* MakePdfFormCheck(QWidget* parent);

// The file a run goes into, chosen through the file dialog with the run's
// name and today's date offered; ".pdf" is added when the name lacks it.
// Empty when the user cancelled.
QString ChoosePdfFile(QWidget* parent, const QString& jobName);

// Writes the run into the file as one PDF (the printer's pages, in order),
// with or without the blank form, and tells the user where it went or why
// not. The file is written aside and put in place only when complete, so a
// failure leaves nothing behind. Returns whether the file was written.
bool SavePdf(report::PageRun& run, const QString& path, bool withForm);

// "Shrani PDF" and "Z obrazcem v ozadju" on a preview's toolbar, next to its
// print button: the run on show goes into a file the user chooses. A run
// without a blank form (the test sheet) is offered "Shrani PDF" alone.
void AddPdfSaving(QToolBar& toolbar, report::PageRun& run);

}  // namespace nalogar
