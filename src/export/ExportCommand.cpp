/*
 * Runs the headless export command. It answers help and version, picks one mode by the flags
 * present, parses the arguments against that mode and calls the mode's run function. Modes() is
 * the single table read by the mode choice, the usage text and the unknown-option message. The
 * write helpers serve the modes, so that each failure ends as one line on err with kExportFailed.
 */
#include "export/ExportCommand.h"

#include <QFileDevice>
#include <QIODevice>

#include "export/CheckMode.h"
#include "export/ExportArguments.h"
#include "export/ExportHelp.h"
#include "export/PayloadMode.h"
#include "export/RenderForm.h"
#include "platform/FileErrors.h"
#include "sheets/SheetForms.h"

namespace nalogar {
namespace {

// "qr1|qr3|…": the forms --form knows, for the usage line.
QString FormNames() {
  QStringList names;
  for (const SheetForm* form : SheetForms()) names << form->name;
  return names.join(QLatin1Char('|'));
}

// Every mode of the command; a new mode is one more entry.
const QList<ExportMode>& Modes() {
  // The table is built once, on first use. Its order also sets the order in which flags are
  // examined when a mode is chosen.
  static const QList<ExportMode> modes = {
      {QStringLiteral("--payload"),
       {QStringLiteral("--orders")},
       {},
       {QStringLiteral("--orders")},
       QStringLiteral("nalogar-export --payload --orders DATOTEKA.json"),
       &RunPayloadMode},
      {QStringLiteral("--form"),
       {QStringLiteral("--form"), QStringLiteral("--orders"), QStringLiteral("--out")},
       {QStringLiteral("--background"), QStringLiteral("--history")},
       {QStringLiteral("--form"), QStringLiteral("--orders"), QStringLiteral("--out")},
       QStringLiteral("nalogar-export --form %1 --orders DATOTEKA.json --out DATOTEKA.pdf "
                      "[--background] [--history]")
           .arg(FormNames()),
       &RunFormMode},
      {QStringLiteral("--check"),
       {QStringLiteral("--orders"), QStringLiteral("--form")},
       {},
       {QStringLiteral("--orders")},
       QStringLiteral("nalogar-export --check --orders DATOTEKA.json [--form %1]").arg(FormNames()),
       &RunCheckMode},
      {QStringLiteral("--codes"),
       {},
       {},
       {},
       QStringLiteral("nalogar-export --codes"),
       &RunCodesMode},
  };
  return modes;
}

QStringList Usages() {
  QStringList usages;
  for (const ExportMode& mode : Modes()) usages << mode.usage;
  return usages;
}

QString UsageLine(const QString& problem) {
  return QStringLiteral(u"nalogar-export: %1; uporaba: %2")
      .arg(problem, Usages().join(QStringLiteral(" | ")));
}

// Why no mode was found: an option that no mode knows is named, so a typo
// does not read as a missing mode.
QString NoModeProblem(const QStringList& arguments) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    bool known = false;
    bool takesValue = false;
    for (const ExportMode& mode : Modes()) {
      // takesValue gathers over all modes. An option that takes a value in any mode makes the next
      // argument be skipped, so in "--orders -" the "-" is not reported as unknown.
      takesValue = takesValue || mode.valueOptions.contains(arguments[i]);
      known = known || takesValue || mode.switches.contains(arguments[i]);
    }
    // Only arguments starting with "-" are named. A stray word falls through to the message that
    // no mode was given.
    if (!known && arguments[i].startsWith('-'))
      return QStringLiteral(u"neznana možnost %1").arg(arguments[i]);
    if (takesValue) ++i;
  }
  return QStringLiteral(u"način ni podan");
}

}  // namespace

int FailExport(QIODevice& err, const QString& line) {
  err.write(line.toUtf8() + '\n');
  return kExportFailed;
}

QString OutputFailure(const QIODevice& out) {
  return QStringLiteral(u"nalogar-export: izhoda ni mogoče zapisati (%1)")
      .arg(FileErrorReason(out));
}

bool FlushExportOutput(QIODevice& out) {
  auto* file = qobject_cast<QFileDevice*>(&out);
  // A device that is not a file has nothing to flush here and counts as flushed.
  return !file || file->flush();
}

int WriteExportOutput(QIODevice& out, QIODevice& err, const QByteArray& bytes) {
  // A short write and a failed flush give the same error line.
  if (out.write(bytes) != bytes.size() || !FlushExportOutput(out))
    return FailExport(err, OutputFailure(out));
  return kExportOk;
}

int RunExportCommand(const QStringList& arguments, QIODevice& out, QIODevice& err) {
  // Help and version are answered before any mode is chosen, so "--form qr1 --help" prints the
  // help.
  if (const std::optional<int> answered = AnswerExportHelp(arguments, Usages(), out, err))
    return *answered;
  // A mode may take another mode's flag as an option of its own
  // ("--check --form qr3"); then it is the one chosen.
  const ExportMode* chosen = nullptr;
  for (const ExportMode& mode : Modes()) {
    if (!arguments.contains(mode.flag)) continue;
    // Either order of flags picks the mode that takes the other's flag as a value. With "--check
    // --form qr3", --form is met first in the table and chosen. Then --check replaces it, because
    // --check lists --form among its values. If --check had been chosen first, --form would be
    // skipped here.
    if (chosen && chosen->valueOptions.contains(mode.flag)) continue;
    // Two flags where neither takes the other, such as "--payload --codes", are refused.
    if (chosen && !mode.valueOptions.contains(chosen->flag))
      return FailExport(err, UsageLine(QStringLiteral(u"podan je več kot en način")));
    chosen = &mode;
  }
  // With no flag present, the message names the first unknown option, if there is one.
  if (!chosen) return FailExport(err, UsageLine(NoModeProblem(arguments)));

  QString problem;
  const std::optional<ExportArguments> parsed = ParseExportArguments(arguments, *chosen, problem);
  // The chosen mode refuses an option outside its lists, a repeated option, a value option without
  // a value, or a missing required option.
  if (!parsed) return FailExport(err, UsageLine(problem));
  return chosen->run(*parsed, out, err);
}

}  // namespace nalogar
