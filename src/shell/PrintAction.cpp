#include "shell/PrintAction.h"

namespace nalogar {

QString FieldWarningsQuestion(const SheetForm& form, const std::vector<PartWarnings>& warnings,
                              int sheets) {
  constexpr int kShown = 10;
  QStringList blocks;
  for (const PartWarnings& warning : warnings) {
    if (blocks.size() == kShown) break;
    QStringList where;
    if (sheets > 1) where << QStringLiteral(u"List %1").arg(warning.sheet + 1);
    if (const QString part = PartCaption(form, warning.part); !part.isEmpty()) where << part;
    const QString text = FieldFindingLines(warning.findings).join(QLatin1Char('\n'));
    blocks << (where.isEmpty() ? text
                               : where.join(QStringLiteral(u", ")) + QStringLiteral(u":\n") + text);
  }
  QString question = QStringLiteral(u"Podatki naloga morda niso pravilni:\n\n") +
                     blocks.join(QStringLiteral(u"\n\n"));
  if (int(warnings.size()) > kShown)
    question += QStringLiteral(u"\n\n… še delov z opozorili: %1.").arg(warnings.size() - kShown);
  return question + QStringLiteral(u"\n\nŽelite vseeno tiskati?");
}

std::optional<PrintProblem> PrintSheets(const SheetForm& form, std::vector<SheetOrders> sheets,
                                        bool* printed) {
  if (printed) *printed = false;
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
                        form.refusalIsWarning() ? DialogKind::Warning : DialogKind::Error};
  if (!prepared.fieldWarnings.empty() &&
      !AskYesNo(FieldWarningsQuestion(form, prepared.fieldWarnings, prepared.run->pageCount())))
    return std::nullopt;
  for (const QString& warning : prepared.warningTexts())
    ShowDialog(warning, DialogKind::Warning, true);

  return OutputPages(*prepared.run, settings.preview, printed);
}

std::optional<PrintProblem> OutputPages(report::PageRun& run, bool preview, bool* printed) {
  const report::OutputResult result =
      RunOutputJob(run, preview ? OutputTarget::Preview() : OutputTarget::Printer());
  if (printed) *printed = result.ok() && result.pagesOut > 0;
  if (result.error) return PrintProblem{result.error->text};
  if (!preview)
    ShowDialog(result.printer.isEmpty()
                   ? QStringLiteral(u"Poslano na tiskalnik.")
                   : QStringLiteral(u"Poslano na tiskalnik »%1«.").arg(result.printer),
               DialogKind::Information, true);
  return std::nullopt;
}

}  // namespace nalogar
