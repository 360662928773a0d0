#pragma once

#include <QString>

#include "platform/report/PrintSink.h"

// Every run of sheets ends here, whatever started it (an entry window, the
// batch, the test sheet of the print settings, the export command): one job
// with a target. The target decides what applies to the pages: the
// printer's offsets move the print onto pre-printed paper (printer, preview,
// a file to print onto such paper later); a file with the blank form behind
// is a complete order and is drawn unmoved. Nothing here opens a window but
// the preview, which is a target; what went wrong comes back as a value.
namespace nalogar {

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

  static OutputTarget Printer() { return {}; }
  static OutputTarget Preview() {
    OutputTarget preview;
    preview.kind = TargetKind::Preview;
    return preview;
  }
  static OutputTarget Pdf(const QString& path, bool withForm) {
    return {.kind = TargetKind::Pdf, .path = path, .withForm = withForm};
  }

  // How its pages are drawn (and whether the offsets move them).
  report::RenderMode mode() const;
};

// The resolution of a sheet's picture.
inline constexpr double kPngDpi = 300.0;

class SheetRun;
struct UnreadSymbol;

// What a window tells of a symbol that does not read back in a run (naming
// the sheet in a run of several).
QString UnreadSymbolText(const SheetRun& run, const UnreadSymbol& unread);

// Runs the pages to the target; `progress` is told after each page (a false
// answer stops the run). A file is written aside and put in place only when
// the whole run is in it, and only over a regular file or where none is.
report::OutputResult RunOutputJob(report::PageRun& run, const OutputTarget& target,
                                  const report::PageProgress& progress = {});

}  // namespace nalogar
