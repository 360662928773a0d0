#include "sheets/OutputJob.h"

#include <QFileInfo>
#include <QSaveFile>

#include "sheets/JobHistory.h"
#include "sheets/SheetRun.h"

#include <memory>
#include <vector>

namespace nalogar {

namespace {

using report::OutputResult;
using report::PageRun;
using report::PrintError;

// A run shown one sheet at a time.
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

 private:
  PageRun& m_run;
  int m_index;
};

// `printed` gets the sheets printed from their previews.
OutputResult PreviewEachSheet(PageRun& run, std::vector<int>& printed) {
  OutputResult result;
  for (int index = 0; index < run.pageCount(); ++index) {
    OneSheet sheet(run, index);
    const OutputResult shown = report::ActivePrintSink().preview(sheet);
    if (shown.error) {
      result.error = shown.error;
      return result;
    }
    result.pagesOut += shown.pagesOut;
    if (shown.pagesOut > 0) printed.push_back(index);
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

// Every sheet a picture; all of them are put in place together at the end.
OutputResult WritePngs(PageRun& run, const OutputTarget& target,
                       const report::PageProgress& progress) {
  OutputResult result;
  const int count = run.pageCount();
  for (int index = 0; index < count; ++index) {
    if (auto problem = report::OutputFileProblem(SheetPath(target.path, index))) {
      result.error = PrintError{*problem};
      return result;
    }
  }
  std::vector<std::unique_ptr<QSaveFile>> files;
  for (int index = 0; index < count; ++index) {
    QString error;
    const report::Report* page = run.page(index, target.mode(), error);
    if (!page) {
      result.error = PrintError{error};
      return result;
    }
    const QString path = SheetPath(target.path, index);
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly) ||
        !report::RenderToImage(*page, kPngDpi, target.mode()).save(file.get(), "PNG")) {
      result.error = PrintError{report::CannotWriteText(path)};
      return result;
    }
    files.push_back(std::move(file));
    if (progress && index + 1 < count && !progress(index + 1, count)) {
      result.stopped = true;
      return result;
    }
  }
  for (const auto& file : files) {
    if (!file->commit()) {
      result.error = PrintError{report::CannotWriteText(file->fileName())};
      return result;
    }
  }
  result.pagesOut = count;
  return result;
}

}  // namespace

report::RenderMode OutputTarget::mode() const {
  switch (kind) {
    case TargetKind::Printer:
      return report::RenderMode::Paper;
    case TargetKind::Preview:
      return report::RenderMode::Screen;
    case TargetKind::Pdf:
    case TargetKind::Png:
      break;
  }
  return withForm ? report::RenderMode::Document : report::RenderMode::Paper;
}

namespace {

OutputResult Output(PageRun& run, const OutputTarget& target,
                    const report::PageProgress& progress) {
  switch (target.kind) {
    case TargetKind::Printer:
      return report::ActivePrintSink().print(run, progress);
    case TargetKind::Preview:
      return report::ActivePrintSink().preview(run);
    case TargetKind::Pdf:
      return report::WritePdf(run, target.path, target.mode(), progress);
    case TargetKind::Png:
      break;
  }
  return WritePngs(run, target, progress);
}

}  // namespace

QString UnreadSymbolText(const SheetRun& run, const UnreadSymbol& unread) {
  const QString message = SymbolFaultMessage(unread.fault, PartOf(run.form(), unread.part));
  if (run.pageCount() <= 1) return message;
  return QStringLiteral(u"%1. list: %2").arg(unread.sheet + 1).arg(message);
}

// The one place every job ends: a run of orders leaves its record here.
OutputResult RunOutputJob(PageRun& run, const OutputTarget& target,
                          const report::PageProgress& progress) {
  auto* sheets = dynamic_cast<SheetRun*>(&run);
  // What goes to a printer cannot be taken back: it starts only when every
  // symbol in it reads back. (A file is written aside and put in place only
  // whole, so there a symbol that does not read back stops the run as it
  // comes.)
  if (sheets && (target.kind == TargetKind::Printer || target.kind == TargetKind::Preview)) {
    const RunReadBack read = sheets->readBack(target.mode());
    if (read.error || !read.unread.empty()) {
      OutputResult refused;
      refused.error =
          PrintError{read.error ? *read.error : UnreadSymbolText(*sheets, read.unread.front())};
      return refused;
    }
  }
  std::vector<int> printed;
  const bool eachSheetApart = target.kind == TargetKind::Preview && target.eachSheetApart;
  OutputResult result =
      eachSheetApart ? PreviewEachSheet(run, printed) : Output(run, target, progress);
  if (result.error && sheets && sheets->unreadSymbol())
    result.error->text = UnreadSymbolText(*sheets, *sheets->unreadSymbol());
  if (sheets) RecordFinishedJob(*sheets, target, result, printed);
  return result;
}

}  // namespace nalogar
