#include "export/RenderForm.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include "export/CheckMode.h"
#include "export/ExportCommand.h"
#include "export/FilePlan.h"
#include "export/OrdersInput.h"
#include "platform/DataFolder.h"
#include "platform/db/Schema.h"
#include "sheets/FormOrders.h"
#include "sheets/JobHistory.h"
#include "sheets/OutputJob.h"

namespace nalogar {

namespace {

// The output a script names: one PDF, or a picture per sheet for a name
// that ends in ".png".
OutputTarget TargetOf(const QString& path, bool withForm) {
  OutputTarget target = OutputTarget::Pdf(path, withForm);
  if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) target.kind = TargetKind::Png;
  return target;
}

// Asked to, the run goes into the program's print history; a database that
// cannot be used is told and the sheets are drawn all the same. Why it
// cannot, when it cannot.
std::optional<QString> StartHistory() {
  const QString path = QDir(DataFolderPath()).filePath(QString::fromLatin1(kDatabaseFileName));
  SchemaResult schema;
  if (EnsureDataFolder())
    schema = PrepareDatabase(path);
  else
    schema.error = QStringLiteral(u"mape s podatki ni mogoče ustvariti");
  if (schema.error || schema.readOnly) {
    const QString why = schema.error ? *schema.error : schema.warning;
    return QString(why).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
  }
  SetJobHistory(HistoryMode::EveryJob);
  return std::nullopt;
}

void Say(QIODevice& err, const QString& line) { err.write(line.toUtf8() + '\n'); }

}  // namespace

int RunFormMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  Q_UNUSED(out);
  const QString name = arguments.value(QStringLiteral("--form"));
  const SheetForm* form = FindSheetForm(name);
  if (!form)
    return FailExport(err, QStringLiteral(u"nalogar-export: neznan obrazec \"%1\"").arg(name));
  const QString ordersPath = arguments.value(QStringLiteral("--orders"));
  const QString outPath = arguments.value(QStringLiteral("--out"));
  // Written before the orders are read, it would replace them.
  if (report::SameFile(ordersPath, outPath))
    return FailExport(err, QStringLiteral(u"nalogar-export: --out je ista datoteka kot --orders"));
  if (const std::optional<QString> problem = report::OutputFileProblem(outPath))
    return FailExport(err, QStringLiteral("nalogar-export: ") + *problem);

  // Every order is read and checked as it comes, and the file read again
  // as the sheets are drawn: however long it is, a few orders are held.
  FilePlan plan = PlanOrdersFile(*form, OpenExportOrders(arguments), RunCheck::Scope::ToPrint,
                                 ReadPrintSettings(form->settings));
  if (plan.problem) return FailExport(err, FormatOrderError(*plan.problem));
  PreparedRun& prepared = plan.prepared;
  if (prepared.refusal) {
    const SheetRefusal& r = *prepared.refusal;
    return FailExport(err, FormatOrderError({OrderIndex(*form, r.sheet, r.part),
                                             r.finding     ? FieldKey(r.finding->field)
                                             : r.part == 0 ? QStringLiteral("rtf")
                                                           : QString(),
                                             r.message}));
  }
  // What the windows would ask about or tell, on standard error.
  err.write(plan.keyWarnings);
  for (const OrderFinding& finding : prepared.findings) Say(err, FindingLine(*form, finding));

  // Asked to keep a record, the run does not go without one.
  if (arguments.has(QStringLiteral("--history"))) {
    if (const std::optional<QString> why = StartHistory())
      return FailExport(err, QStringLiteral(u"nalogar-export: --history: zgodovine tiskanja ni "
                                            u"mogoče pisati, zato ni bilo zapisano nič: ") +
                                 *why);
  }
  int exitCode = kExportOk;
  OutputTarget target = TargetOf(outPath, arguments.has(QStringLiteral("--background")));
  target.readFrom = {ordersPath};
  const JobOutcome outcome = RunOutputJob(*prepared.run, target);
  if (const std::optional<UnreadSymbol> unread = prepared.run->unreadSymbol();
      outcome.error && unread) {
    const QString reason = SymbolFaultSentence(unread->fault, OrderPart::Whole);
    return FailExport(err, FormatOrderError({OrderIndex(*form, unread->sheet, unread->part),
                                             {},
                                             reason + QStringLiteral(u"; nič ni bilo zapisano.")}));
  }
  if (outcome.error) return FailExport(err, QStringLiteral("nalogar-export: ") + *outcome.error);
  if (outcome.notRecorded) {
    Say(err, QStringLiteral("nalogar-export: --history: ") + NotRecordedText(*outcome.notRecorded));
    exitCode = kExportWarned;
  }
  return exitCode;
}

}  // namespace nalogar
