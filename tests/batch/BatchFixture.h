#pragma once
// What the batch tests share: payers and a recipient, and a sink that notes
// which payer went on which part of which page.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/print/PrintOutput.h"
#include "registers/Pickers.h"

namespace nalogar::test {

// Stands in for the printer and the preview: writes each job as a PDF, as
// the real outputs draw it, and notes the payer of every part of every page
// it was given ("" for a blank part). A preview is printed from or not as
// the test says.
class RecordingSink final : public report::PrintSink {
 public:
  explicit RecordingSink(QString folder) : m_folder(std::move(folder)) {}

  report::OutputResult preview(report::PageRun& run) override;
  report::OutputResult print(report::PageRun& run, const report::PageProgress& progress) override;
  // Called at the start of every print job (a test stops the run from here).
  std::function<void()> onPrint;

  QList<bool> printFromPreview;
  int previews = 0;
  int jobs = 0;
  QList<QStringList> pages;  // per page, the payer of each part

 private:
  report::OutputResult write(report::PageRun& run, const report::PageProgress& progress);

  QString m_folder;
};

// A payer of the register with every column filled; the reference number
// carries the name.
PayerEntry Payer(const QString& naziv, const char* kodanamena = "OTHR");
// Payers named by the words of `names`.
QList<PayerEntry> Payers(const QString& names);
AccountEntry Recipient();

}  // namespace nalogar::test
