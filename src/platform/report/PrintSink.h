#pragma once

#include "platform/report/ReportOutput.h"

// The seam through which an output job reaches the printer and the preview.
// Both live on the widget side (platform/print installs them in a program
// with windows); without them, as in the export command, a print or preview
// ends with a message and nothing else happens.
namespace nalogar::report {

class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual OutputResult preview(PageRun& run) = 0;
  virtual OutputResult print(PageRun& run, const PageProgress& progress) = 0;
};

// The sink in use: one installed for a while (a test's), else the program's
// own, else one that has no printer.
PrintSink& ActivePrintSink();
// Installs a sink for a while (not owned); nullptr goes back to the
// program's own.
void SetPrintSink(PrintSink* sink);
// The program's own sink: the real printer and preview (not owned).
void SetProgramPrintSink(PrintSink* sink);

}  // namespace nalogar::report
