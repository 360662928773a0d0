#include "platform/report/PrintSink.h"

namespace nalogar::report {

namespace {

class NoPrinter final : public PrintSink {
 public:
  OutputResult preview(PageRun&) override { return Refused(); }
  OutputResult print(PageRun&, const PageProgress&) override { return Refused(); }

 private:
  static OutputResult Refused() {
    OutputResult result;
    result.error = PrintError{QStringLiteral(u"Tiskalnik in predogled tu nista na voljo.")};
    return result;
  }
};

PrintSink* g_installed = nullptr;
PrintSink* g_program = nullptr;

}  // namespace

PrintSink& ActivePrintSink() {
  static NoPrinter none;
  if (g_installed) return *g_installed;
  if (g_program) return *g_program;
  return none;
}

void SetPrintSink(PrintSink* sink) { g_installed = sink; }

void SetProgramPrintSink(PrintSink* sink) { g_program = sink; }

}  // namespace nalogar::report
