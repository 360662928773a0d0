#include "export/RenderForm.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

#include "export/ExportCommand.h"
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

bool SameFile(const QString& a, const QString& b) {
  const QFileInfo first(a);
  const QFileInfo second(b);
  if (first.exists() && second.exists())
    return first.canonicalFilePath() == second.canonicalFilePath();
  return first.absoluteFilePath() == second.absoluteFilePath();
}

// Asked to, the run goes into the program's print history; a database that
// cannot be used is told and the sheets are drawn all the same.
void StartHistory(QIODevice& err) {
  const QString path = QDir(DataFolderPath()).filePath(QString::fromLatin1(kDatabaseFileName));
  SchemaResult schema;
  if (EnsureDataFolder())
    schema = PrepareDatabase(path);
  else
    schema.error = QStringLiteral(u"mape s podatki ni mogoče ustvariti");
  if (schema.error || schema.readOnly) {
    const QString why = schema.error ? *schema.error : schema.warning;
    err.write(QStringLiteral(u"nalogar-export: --history: listi ne bodo zapisani v zgodovino "
                             u"tiskanja: %1\n")
                  .arg(QString(why).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified())
                  .toUtf8());
    return;
  }
  SetJobHistory(true);
}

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
  if (SameFile(ordersPath, outPath))
    return FailExport(err, QStringLiteral(u"nalogar-export: --out je ista datoteka kot --orders"));
  if (const std::optional<QString> problem = report::OutputFileProblem(outPath))
    return FailExport(err, QStringLiteral("nalogar-export: ") + *problem);

  // Every order is read and checked as it comes, and the file read again
  // as the sheets are drawn: however long it is, a few orders are held.
  std::unique_ptr<OrdersFile> file = OpenExportOrders(arguments);
  RunCheck check(*form);
  SheetOrders sheet;
  int entries = 0;
  const std::optional<OrderFieldError> error = ForEachOrder(
      *file,
      [&](int index, const JsonOrder& entry) -> std::optional<OrderFieldError> {
        if (auto error = ArrangeOrder(*form, index, entry, sheet)) return error;
        if (EndsSheet(*form, index)) check.add(sheet);
        return std::nullopt;
      },
      &entries);
  if (error) return FailExport(err, FormatOrderError(*error));
  if (entries == 0)
    return FailExport(err, QStringLiteral(u"nalogar-export: seznam nalogov je prazen"));
  if (!EndsSheet(*form, entries - 1)) check.add(sheet);

  PreparedRun prepared =
      check.finish(std::make_unique<OrdersFileSheets>(*form, std::move(file), entries), false,
                   ReadPrintSettings(form->settings));
  if (prepared.refusal) {
    const SheetRefusal& r = *prepared.refusal;
    const int index = OrderIndex(*form, r.sheet, r.part);
    return FailExport(
        err,
        FormatOrderError({index, r.finding ? FieldKey(r.finding->field) : QString(), r.message}));
  }
  for (const RunWarning& warning : prepared.warnings) {
    const int index = OrderIndex(*form, warning.sheet, 1);
    err.write(FormatOrderError({index, QStringLiteral("rtf"), warning.text}).toUtf8() + '\n');
  }
  for (const PartWarnings& warning : prepared.fieldWarnings) {
    const int index = OrderIndex(*form, warning.sheet, warning.part);
    for (const FieldFinding& finding : warning.findings)
      err.write(FormatOrderError({index, FieldKey(finding.field), finding.message}).toUtf8() +
                '\n');
  }

  if (arguments.has(QStringLiteral("--history"))) StartHistory(err);
  const report::OutputResult result =
      RunOutputJob(*prepared.run, TargetOf(outPath, arguments.has(QStringLiteral("--background"))));
  if (const std::optional<UnreadSymbol>& unread = prepared.run->unreadSymbol();
      result.error && unread) {
    const QString reason = SymbolFaultSentence(unread->fault, OrderPart::Whole);
    return FailExport(err, FormatOrderError({OrderIndex(*form, unread->sheet, unread->part),
                                             {},
                                             reason + QStringLiteral(u"; nič ni bilo zapisano.")}));
  }
  if (result.error) return FailExport(err, QStringLiteral("nalogar-export: ") + result.error->text);
  return kExportOk;
}

}  // namespace nalogar
