#include "shell/PrintAction.h"

#include <QDir>

#include "sheets/JobHistory.h"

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

std::optional<PrintProblem> RefusalOf(const SheetForm& form, const PreparedRun& prepared) {
  if (!prepared.refusal) return std::nullopt;
  return PrintProblem{prepared.refusal->message,
                      form.refusalIsWarning() ? DialogKind::Warning : DialogKind::Error};
}

bool ConfirmPlan(const SheetForm& form, const PreparedRun& prepared) {
  if (!prepared.fieldWarnings.empty() &&
      !AskYesNo(FieldWarningsQuestion(form, prepared.fieldWarnings, prepared.run->pageCount())))
    return false;
  for (const QString& warning : prepared.warningTexts())
    ShowDialog(warning, DialogKind::Warning, true);
  return true;
}

std::optional<PrintProblem> PresentOutcome(const JobOutcome& outcome, bool told) {
  if (outcome.error) return PrintProblem{*outcome.error};
  QString text;
  if (told && outcome.target.kind == TargetKind::Printer && outcome.out() > 0)
    text = outcome.printer.isEmpty()
               ? QStringLiteral(u"Poslano na tiskalnik.")
               : QStringLiteral(u"Poslano na tiskalnik »%1«.").arg(outcome.printer);
  if (told && outcome.target.isFile() && outcome.out() > 0)
    text = QStringLiteral(u"Shranjeno v datoteko »%1«.")
               .arg(QDir::toNativeSeparators(outcome.target.path));
  if (outcome.notRecorded) {
    const QString notRecorded = NotRecordedText(*outcome.notRecorded);
    ShowDialog(text.isEmpty() ? notRecorded : text + QStringLiteral("\n\n") + notRecorded,
               DialogKind::Warning, true);
  } else if (!text.isEmpty()) {
    ShowDialog(text, DialogKind::Information, true);
  }
  return std::nullopt;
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
  if (std::optional<PrintProblem> refused = RefusalOf(form, prepared)) return refused;
  if (!ConfirmPlan(form, prepared)) return std::nullopt;
  return OutputPages(*prepared.run, settings.preview, printed);
}

std::optional<PrintProblem> OutputPages(report::PageRun& run, bool preview, bool* printed) {
  const JobOutcome outcome =
      RunOutputJob(run, preview ? OutputTarget::Preview() : OutputTarget::Printer());
  if (printed) *printed = outcome.out() > 0;
  return PresentOutcome(outcome);
}

}  // namespace nalogar
