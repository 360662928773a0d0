#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/print/PrintOutput.h"

namespace nalogar::test {

// Stands in for the preview and the printer, the one fake of the print seam
// every test uses: writes each job as a PDF file into a folder,
// "preview-N.pdf" drawn as on the screen and "print-N.pdf" drawn as on paper,
// and remembers what it was given.
class PdfFilePrintSink final : public report::PrintSink {
 public:
  explicit PdfFilePrintSink(QString folder) : m_folder(std::move(folder)) {}
  report::OutputResult preview(report::PageRun& run) override;
  report::OutputResult print(report::PageRun& run, const report::PageProgress& progress) override;

  // The printer a print says it went to.
  QString printerName = QStringLiteral("PDF");
  // Whether the user prints from each preview, in turn; while there are
  // none, every preview counts its pages as printed.
  QList<bool> printFromPreview;
  // Told at the start of every print job (a test may stop the run here).
  std::function<void()> onPrint;
  // Told of every preview's run while it is shown, as its toolbar is (a
  // test may save it as a PDF here).
  std::function<void(report::PageRun& run)> onPreview;
  // Told of every page as it is drawn.
  std::function<void(const report::Report& page)> onPage;

  const QStringList& files() const { return m_files; }
  int previews() const { return m_previews; }
  int prints() const { return m_prints; }
  // Pages of the last job and its name.
  int lastPages() const { return m_lastPages; }
  const QString& lastJobName() const { return m_lastJobName; }

 private:
  report::OutputResult write(report::PageRun& run, const QString& stem, report::RenderMode mode,
                             const report::PageProgress& progress);
  QString m_folder;
  QStringList m_files;
  int m_previews = 0;
  int m_prints = 0;
  int m_lastPages = 0;
  QString m_lastJobName;
};

// Installs a sink for the life of the object.
class ScopedPrintSink {
 public:
  explicit ScopedPrintSink(report::PrintSink& sink) { report::SetPrintSink(&sink); }
  ~ScopedPrintSink() { report::SetPrintSink(nullptr); }
};

}  // namespace nalogar::test
