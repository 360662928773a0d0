#include "sheets/OutputJob.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

namespace nalogar {

namespace {

using report::OutputResult;
using report::PageRun;
using report::PrintError;

// One page of a run shown on its own (a batch's sheet in a preview of its
// own); what goes out of it is told to the run as its page.
class OneSheet final : public PageRun {
 public:
  OneSheet(PageRun& run, int index) : m_run(run), m_index(index) {}
  QString jobName() const override { return m_run.jobName(); }
  int pageCount() const override { return 1; }
  bool hasBlankForm() const override { return m_run.hasBlankForm(); }
  using PageRun::page;
  const report::Report* page(int, report::RenderMode mode, QString& error) override {
    return m_run.page(m_index, mode, error);
  }
  // A PDF saved from this sheet's preview is a job of its own.
  std::optional<QString> jobEnded(const report::JobEnd& end) override {
    report::JobEnd mine = end;
    for (int& page : mine.pagesOut) page = m_index;
    return m_run.jobEnded(mine);
  }

 private:
  PageRun& m_run;
  int m_index;
};

// Each sheet in a preview of its own; `out` gets those printed from theirs.
OutputResult PreviewEachSheet(PageRun& run, std::vector<int>& out) {
  OutputResult result;
  for (int index = 0; index < run.pageCount(); ++index) {
    OneSheet sheet(run, index);
    const OutputResult shown = report::ActivePrintSink().preview(sheet);
    if (shown.error) {
      result.error = shown.error;
      return result;
    }
    result.pagesOut += shown.pagesOut;
    if (shown.pagesOut > 0) out.push_back(index);
    if (!shown.printer.isEmpty()) result.printer = shown.printer;
  }
  return result;
}

QString SheetPath(const QString& path, int index) {
  if (index == 0) return path;
  const QFileInfo info(path);
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  return path.left(path.size() - suffix.size()) + QStringLiteral("-%1").arg(index + 1) + suffix;
}

// Why a sheet's file may not go to `path`: a file the run reads from, or one
// an earlier sheet of the run writes (through a link), or no regular file.
std::optional<QString> SheetFileProblem(const QString& path, const OutputTarget& target,
                                        const std::vector<QString>& earlier) {
  for (const QString& read : target.readFrom) {
    if (report::SameFile(path, read))
      return QStringLiteral(
                 u"»%1« je datoteka, iz katere se nalogi berejo, zato ni bilo "
                 u"zapisano nič.")
          .arg(QDir::toNativeSeparators(path));
  }
  for (const QString& other : earlier) {
    if (report::SameFile(path, other))
      return QStringLiteral(u"»%1« in »%2« sta ista datoteka, zato ni bilo zapisano nič.")
          .arg(QDir::toNativeSeparators(other), QDir::toNativeSeparators(path));
  }
  return report::OutputFileProblem(path);
}

// Puts a finished sheet's file in place of `path`, a regular file or none.
bool PutInPlace(const QString& written, const QString& path) {
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(written).toStdString(),
                          QFile::encodeName(path).toStdString(), error);
  return !error;
}

// Every sheet a picture, each file written aside and closed at once; all of
// them are put in place together at the end, or none.
OutputResult WritePngs(PageRun& run, const OutputTarget& target,
                       const report::PageProgress& progress) {
  OutputResult result;
  const int count = run.pageCount();
  std::vector<QString> paths;
  for (int index = 0; index < count; ++index) {
    const QString path = SheetPath(target.path, index);
    if (auto problem = SheetFileProblem(path, target, paths)) {
      result.error = PrintError{*problem};
      return result;
    }
    paths.push_back(path);
  }
  std::vector<QString> written;
  const auto dropWritten = [&written] {
    for (const QString& file : written) QFile::remove(file);
  };
  for (int index = 0; index < count; ++index) {
    QString error;
    const report::Report* page = run.page(index, target.mode(), error);
    if (!page) {
      dropWritten();
      result.error = PrintError{error};
      return result;
    }
    const QFileInfo info(paths[std::size_t(index)]);
    QTemporaryFile file(
        info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX")));
    file.setAutoRemove(false);
    bool saved = file.open();
    if (saved) {
      written.push_back(file.fileName());
      saved =
          report::RenderToImage(*page, kPngDpi, target.mode()).save(&file, "PNG") && file.flush();
    }
    file.close();
    if (!saved) {
      dropWritten();
      result.error = PrintError{report::CannotWriteText(paths[std::size_t(index)])};
      return result;
    }
    if (progress && index + 1 < count && !progress(index + 1, count)) {
      dropWritten();
      result.stopped = true;
      return result;
    }
  }
  for (std::size_t i = 0; i < written.size(); ++i) {
    // Nothing replaced what was checked at the start in the meantime.
    const std::optional<QString> problem = report::OutputFileProblem(paths[i]);
    if (problem || !PutInPlace(written[i], paths[i])) {
      written.erase(written.begin(), written.begin() + std::ptrdiff_t(i));
      dropWritten();
      result.error = PrintError{problem ? *problem : report::CannotWriteText(paths[i])};
      return result;
    }
  }
  result.pagesOut = count;
  return result;
}

OutputResult Output(PageRun& run, const OutputTarget& target, const report::PageProgress& progress,
                    std::vector<int>& apart) {
  switch (target.kind) {
    case TargetKind::Printer:
      return report::ActivePrintSink().print(run, progress);
    case TargetKind::Preview:
      if (target.eachSheetApart) return PreviewEachSheet(run, apart);
      return report::ActivePrintSink().preview(run);
    case TargetKind::Pdf:
      return report::WritePdf(run, target.path, target.mode(), progress);
    case TargetKind::Png:
      break;
  }
  return WritePngs(run, target, progress);
}

// The pages that went out: a file holds all of them or none, a printer the
// first it took, a preview all of them when printed from, or those printed
// from their own previews.
std::vector<int> PagesOut(const OutputTarget& target, const OutputResult& result, int pages,
                          std::vector<int> apart) {
  if (result.error) return {};
  if (target.kind == TargetKind::Preview && target.eachSheetApart) return apart;
  int out = result.pagesOut;
  if (target.isFile() && result.stopped) out = 0;
  if (target.kind == TargetKind::Preview && out > 0) out = pages;
  std::vector<int> indices(std::size_t(std::max(0, std::min(out, pages))));
  std::iota(indices.begin(), indices.end(), 0);
  return indices;
}

}  // namespace

JobOutcome RunOutputJob(PageRun& run, const OutputTarget& target,
                        const report::PageProgress& progress) {
  JobOutcome outcome;
  outcome.target = target;
  outcome.pages = run.pageCount();
  // What goes to a printer cannot be taken back: it starts only when every
  // page passed. (A file is written aside and put in place only whole, so
  // there a page that does not pass stops the run as it comes.)
  if (!target.isFile()) {
    if (std::optional<QString> refused = run.checkBeforeJob(target.mode(), {})) {
      outcome.error = refused;
      return outcome;
    }
  }
  std::vector<int> apart;
  const OutputResult result = Output(run, target, progress, apart);
  if (result.error) outcome.error = result.error->text;
  outcome.stopped = result.stopped;
  outcome.printer = result.printer;
  outcome.pagesOut = PagesOut(target, result, outcome.pages, std::move(apart));
  outcome.notRecorded = run.jobEnded({target, outcome.pagesOut, outcome.stopped, outcome.printer});
  return outcome;
}

}  // namespace nalogar
