#pragma once

#include <functional>

#include "platform/report/PrintSink.h"

class QToolBar;
class QWidget;

namespace nalogar::report {

// Straight to the default printer as one print job: full page, A4, zero
// margins, one copy, the run's name as the job name, no dialog. The result
// names the printer.
OutputResult PrintToDefaultPrinter(PageRun& run, const PageProgress& progress = {});

// The modal preview of a run (normal state, 600 x 500, the page fitted to
// the window, titled "Izpis"); screen-only items are drawn on the screen, a
// print started from it goes to paper without them. Returns when the window
// closes; pagesOut counts what the user printed from it.
OutputResult ShowPreview(PageRun& run, QWidget* parent = nullptr);

// What the program adds to every preview's toolbar (saving the run as a PDF
// file needs the file dialog and the messages, which live above this layer).
// Called once the window is built, with its toolbar and the run on show.
using PreviewToolbarExtension = std::function<void(QToolBar& toolbar, PageRun& run)>;
// Installs the extension; an empty one leaves the toolbar as it is.
void SetPreviewToolbarExtension(PreviewToolbarExtension extension);

// Makes the real preview and the default printer the program's print sink
// (PrintSink.h).
void UseRealPrinter();

}  // namespace nalogar::report
