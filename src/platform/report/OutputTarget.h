#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/report/ReportRenderer.h"

// Where a job's pages go, and what became of them: the words the one output
// job (sheets/OutputJob.h) and a run of pages share.
namespace nalogar::report {

enum class TargetKind {
  Printer,  // the default printer, one job for the whole run
  Preview,  // the preview, from which the user may print
  Pdf,      // one PDF file
  Png,      // one PNG picture per sheet
};

struct OutputTarget {
  TargetKind kind = TargetKind::Printer;
  // Pdf: the file. Png: the first sheet's file; the others get "-2", "-3"
  // before the suffix ("listi.png", "listi-2.png").
  QString path;
  // Pdf and Png: the blank form behind, as a complete order; otherwise the
  // file prints onto a pre-printed sheet.
  bool withForm = false;
  // Preview: each sheet in a preview of its own (a batch), one closed
  // without printing skipped.
  bool eachSheetApart = false;
  // Files the run reads from (an orders file), which the job never writes
  // over, whatever name a sheet's file gets.
  std::vector<QString> readFrom = {};

  static OutputTarget Printer() { return {}; }
  static OutputTarget Preview() {
    OutputTarget preview;
    preview.kind = TargetKind::Preview;
    return preview;
  }
  static OutputTarget Pdf(const QString& path, bool withForm) {
    return {.kind = TargetKind::Pdf, .path = path, .withForm = withForm};
  }

  // A file, written aside and put in place whole, or nothing.
  bool isFile() const { return kind == TargetKind::Pdf || kind == TargetKind::Png; }
  // How its pages are drawn (and whether the offsets move them): the
  // printer's offsets move the print onto pre-printed paper (printer,
  // preview, a file to print onto such paper later); a file with the blank
  // form behind is a complete order and is drawn unmoved.
  RenderMode mode() const;
};

// How a job ended, as its run is told: where the pages went and which of
// them went out (printed, or written into the file), by their index in the
// run, in order.
struct JobEnd {
  OutputTarget target;
  std::vector<int> pagesOut;
  bool stopped = false;  // the user stopped it
  QString printer;       // the printer they went to
};

}  // namespace nalogar::report
