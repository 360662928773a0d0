#include "support/PdfFilePrintSink.h"

#include <QDir>

namespace nalogar::test {

report::OutputResult PdfFilePrintSink::preview(report::PageRun& run) {
  return write(run, QStringLiteral("preview-%1.pdf").arg(++m_previews), report::RenderMode::Screen,
               {});
}

report::OutputResult PdfFilePrintSink::print(report::PageRun& run,
                                             const report::PageProgress& progress) {
  report::OutputResult result = write(run, QStringLiteral("print-%1.pdf").arg(++m_prints),
                                      report::RenderMode::Paper, progress);
  result.printer = QStringLiteral("PDF");
  return result;
}

report::OutputResult PdfFilePrintSink::write(report::PageRun& run, const QString& stem,
                                             report::RenderMode mode,
                                             const report::PageProgress& progress) {
  const QString path = QDir(m_folder).filePath(stem);
  m_lastJobName = run.jobName();
  report::OutputResult result = report::WritePdf(run, path, mode, progress);
  m_lastPages = result.pagesOut;
  if (result.ok() && !result.stopped) m_files << path;
  return result;
}

}  // namespace nalogar::test
