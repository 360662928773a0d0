#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

#include "platform/report/OutputTarget.h"
#include "platform/report/ReportModel.h"

class QPageLayout;
class QPagedPaintDevice;
class QPainter;
#include "platform/report/ReportRenderer.h"

namespace nalogar::report {

// An output that could not be done, with the message the user is shown.
struct PrintError {
  QString text;
};

// What became of an output job.
struct OutputResult {
  std::optional<PrintError> error;
  int pagesOut = 0;      // pages handed to the device
  bool stopped = false;  // the user stopped the run between pages
  QString printer;       // the printer a print went to

  bool ok() const { return !error; }
};

// Told after each page; returning false stops the run before the next one.
using PageProgress = std::function<bool(int pagesDone, int pageCount)>;

// The pages of one output job, built one at a time and in order when they
// are asked for, so a run of thousands of sheets keeps one in memory. A
// preview asks again from the first page when the user prints from it.
class PageRun {
 public:
  virtual ~PageRun() = default;
  // The name of the print job and the PDF's title.
  virtual QString jobName() const = 0;
  virtual int pageCount() const = 0;
  // Page `index` as drawn for `mode`, valid until the next call; nullptr
  // with `error` set when the page cannot be made (the job then ends).
  virtual const Report* page(int index, RenderMode mode, QString& error) = 0;
  // The page as it goes to paper.
  const Report* page(int index, QString& error) { return page(index, RenderMode::Paper, error); }
  // Whether the pages have a blank form drawn behind them on the screen,
  // which a file may carry too.
  virtual bool hasBlankForm() const { return false; }

  // What the one output job asks of a run besides its pages. Before a job
  // whose pages cannot be taken back (the printer's, the preview's): every
  // page checked first (what was built for that kept for the job), and why
  // the job may not start. `progress` is told after each page.
  virtual std::optional<QString> checkBeforeJob(RenderMode /*mode*/,
                                                const PageProgress& /*progress*/) {
    return std::nullopt;
  }
  // The job ended: the run keeps its record of what went out where; why it
  // could not (nothing when it did, or keeps none).
  virtual std::optional<QString> jobEnded(const JobEnd& /*end*/) { return std::nullopt; }
};

// A run of pages already built (one sheet of an entry window, tests).
class FixedPageRun final : public PageRun {
 public:
  explicit FixedPageRun(std::vector<const Report*> pages) : m_pages(std::move(pages)) {}
  explicit FixedPageRun(const Report& page) : m_pages{&page} {}
  QString jobName() const override { return m_pages.empty() ? QString() : m_pages[0]->title(); }
  int pageCount() const override { return int(m_pages.size()); }
  using PageRun::page;
  const Report* page(int index, RenderMode, QString&) override {
    return m_pages[std::size_t(index)];
  }

 private:
  std::vector<const Report*> m_pages;
};

// A white A4 picture of the page at the given resolution.
QImage RenderToImage(const Report& report, double dpi, RenderMode mode = RenderMode::Paper);
// A picture of an area of the page (in mm from the sheet's corner) as it
// prints: what lies beyond the sheet's edges stays white.
QImage RenderAreaToImage(const Report& report, const QRectF& areaMm, double dpi,
                         RenderMode mode = RenderMode::Paper);

// Draws every page of the run onto a painter that is already active on a
// paged device, starting a new page between them. Shared by the PDF and the
// printer so both get the same pages in the same order.
OutputResult DrawRun(PageRun& run, QPainter& painter, QPagedPaintDevice& device, RenderMode mode,
                     const PageProgress& progress = {});

// "Datoteke »…« ni mogoče zapisati. …": a file that could not be written.
QString CannotWriteText(const QString& path);

// Whether two paths name one file (through links too); of paths that do
// not exist, whether they are the same path.
bool SameFile(const QString& a, const QString& b);

// Why an output file may not go to `path`: only a regular file is replaced,
// or a missing one made; a device, a named pipe or a folder is left alone.
// Nothing when it may.
std::optional<QString> OutputFileProblem(const QString& path);

// The whole run into one PDF file of A4 pages with zero margins. The file
// is written aside and put in place only when complete: a failure (a full
// disk, a page that cannot be made) or a stop leaves an existing file as it
// was and no new one.
OutputResult WritePdf(PageRun& run, const QString& path, RenderMode mode = RenderMode::Paper,
                      const PageProgress& progress = {});
OutputResult WritePdf(const Report& report, const QString& path,
                      RenderMode mode = RenderMode::Paper);

// The page layout every output uses: A4 portrait without margins (the
// devices' own margins would move every box of the form).
QPageLayout ZeroMarginA4();

}  // namespace nalogar::report
