#include "support/PdfFilePrintSink.h"

#include <QDir>

namespace nalogar::test {

namespace {

// Tells an observer of every page the output asks for.
class Observed final : public report::PageRun {
 public:
  Observed(report::PageRun& run, const std::function<void(const report::Report&)>& observer)
      : m_run(run), m_observer(observer) {}
  QString jobName() const override { return m_run.jobName(); }
  int pageCount() const override { return m_run.pageCount(); }
  bool hasBlankForm() const override { return m_run.hasBlankForm(); }
  using PageRun::page;
  const report::Report* page(int index, report::RenderMode mode, QString& error) override {
    const report::Report* page = m_run.page(index, mode, error);
    if (page && m_observer) m_observer(*page);
    return page;
  }

 private:
  report::PageRun& m_run;
  const std::function<void(const report::Report&)>& m_observer;
};

}  // namespace

report::OutputResult PdfFilePrintSink::preview(report::PageRun& run) {
  const int index = m_previews++;
  if (onPreview) onPreview(run);
  report::OutputResult result =
      write(run, QStringLiteral("preview-%1.pdf").arg(index + 1), report::RenderMode::Screen, {});
  if (index < printFromPreview.size() && !printFromPreview[index])
    result.pagesOut = 0;
  else if (result.pagesOut > 0)
    result.printer = printerName;  // printed from the preview
  return result;
}

report::OutputResult PdfFilePrintSink::print(report::PageRun& run,
                                             const report::PageProgress& progress) {
  ++m_prints;
  if (onPrint) onPrint();
  report::OutputResult result =
      write(run, QStringLiteral("print-%1.pdf").arg(m_prints), report::RenderMode::Paper, progress);
  result.printer = printerName;
  return result;
}

report::OutputResult PdfFilePrintSink::write(report::PageRun& run, const QString& stem,
                                             report::RenderMode mode,
                                             const report::PageProgress& progress) {
  const QString path = QDir(m_folder).filePath(stem);
  m_lastJobName = run.jobName();
  Observed observed(run, onPage);
  report::OutputResult result = report::WritePdf(observed, path, mode, progress);
  m_lastPages = result.pagesOut;
  if (result.ok() && !result.stopped) m_files << path;
  return result;
}

}  // namespace nalogar::test
