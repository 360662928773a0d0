#include "shell/PrintAction.h"

#include "platform/print/PrintOutput.h"

namespace nalogar {

std::optional<PrintProblem> PrintSheets(const SheetForm& form, std::vector<SheetOrders> sheets) {
  // The preview and the message dialog run their own event loops, in which
  // a second click on the print button would start a second job.
  static bool running = false;
  if (running) return std::nullopt;
  running = true;
  struct Reset {
    ~Reset() { running = false; }
  } reset;

  const PrintSettings settings = ReadPrintSettings(form.settings);
  PreparedRun prepared = PrepareSheetRun(form, std::move(sheets), settings);
  if (prepared.refusal)
    return PrintProblem{prepared.refusal->message,
                        form.refusalIsWarning ? DialogKind::Warning : DialogKind::Error};
  if (!prepared.symbolLetters.empty()) {
    QStringList texts;
    for (const RunWarning& warning : prepared.symbolLetters) {
      const QString text =
          prepared.run->pageCount() > 1
              ? QStringLiteral(u"List %1: %2").arg(warning.sheet + 1).arg(warning.text)
              : warning.text;
      if (texts.size() < 10) texts << text;
    }
    if (!AskYesNo(texts.join(QLatin1Char('\n')) + QStringLiteral(u"\n\nŽelite vseeno tiskati?")))
      return std::nullopt;
  }
  for (const QString& warning : prepared.warningTexts())
    ShowDialog(warning, DialogKind::Warning, true);

  report::PrintSink& sink = report::ActivePrintSink();
  if (settings.preview) {
    const report::OutputResult result = sink.preview(*prepared.run);
    if (result.error) return PrintProblem{result.error->text};
    return std::nullopt;
  }
  const report::OutputResult result = sink.print(*prepared.run, {});
  if (result.error) return PrintProblem{result.error->text};
  ShowDialog(result.printer.isEmpty()
                 ? QStringLiteral(u"Poslano na tiskalnik.")
                 : QStringLiteral(u"Poslano na tiskalnik »%1«.").arg(result.printer),
             DialogKind::Information, true);
  return std::nullopt;
}

}  // namespace nalogar
