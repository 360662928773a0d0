/*
 * Decides, through one process-wide mode, whether a finished output job goes into the print
 * history, and trims old jobs when the windows start. RecordFinishedJob takes the run's sheets
 * whose indices the job end lists, describes them, turns them into compact JSON and hands job and
 * JSON to the database. ReadPastJob goes the other way, parsing a job's stored JSON and arranging
 * its orders onto its form's sheets again. The mode starts Off, so nothing is recorded until
 * SetJobHistory or StartJobHistory sets it.
 */
#include "sheets/JobHistory.h"

#include <QDateTime>
#include <QJsonDocument>

#include <atomic>

#include "platform/DataFolder.h"
#include "platform/db/PrintHistory.h"
#include "platform/settings/SettingsKeys.h"
#include "sheets/FormOrders.h"
#include "sheets/OrdersJson.h"
#include "sheets/SheetsJson.h"

namespace nalogar {

namespace {

// An atomic, so the mode can be set and read from different threads without a data race.
std::atomic<HistoryMode>& Recording() {
  static std::atomic<HistoryMode> mode{HistoryMode::Off};
  return mode;
}

// Png, and any value outside the listed kinds, ends up as HistoryTarget::Png.
HistoryTarget HistoryTargetOf(TargetKind kind) {
  switch (kind) {
    case TargetKind::Printer:
      return HistoryTarget::Printer;
    case TargetKind::Preview:
      return HistoryTarget::Preview;
    case TargetKind::Pdf:
      return HistoryTarget::Pdf;
    case TargetKind::Png:
      break;
  }
  return HistoryTarget::Png;
}

}  // namespace

void SetJobHistory(HistoryMode mode) { Recording() = mode; }

// AsChosen reads the setting at every call, so a change the user makes applies to the next job
// that ends.
bool JobHistoryOn() {
  switch (Recording().load()) {
    case HistoryMode::Off:
      return false;
    case HistoryMode::AsChosen:
      return SettingsStore().Read(keys::zgodovina::Vodi);
    case HistoryMode::EveryJob:
      break;
  }
  return true;
}

int KeptMonths() {
  const int months = SettingsStore().Read(keys::zgodovina::Meseci);
  // A damaged setting keeps the default rather than everything or nothing.
  return months >= 1 && months <= kMostKeptMonths ? months : keys::zgodovina::Meseci.def;
}

// When the database may not be written the mode is Off and nothing is deleted. With 12 kept
// months, jobs recorded before now minus 12 months are forgotten. A failed deletion is only
// logged, and the start goes on.
void StartJobHistory(bool writable) {
  SetJobHistory(writable ? HistoryMode::AsChosen : HistoryMode::Off);
  if (!writable || !SettingsStore().Read(keys::zgodovina::Vodi)) return;
  const QDateTime before = QDateTime::currentDateTimeUtc().addMonths(-KeptMonths());
  if (DbError error = ForgetJobsBefore(before))
    WriteLog(QStringLiteral(u"Starih poslov ni bilo mogoče izbrisati iz zgodovine tiskanja: ") +
             *error);
}

// The form is looked up first, so a job of an unknown form fails before its orders are read.
// Damaged JSON, or orders that cannot be arranged, are logged in detail while `problem` gets a
// general sentence.
std::optional<PastJob> ReadPastJob(const HistoryJob& job, QString& problem) {
  PastJob past;
  past.form = FindSheetForm(job.form);
  if (!past.form) {
    problem = QStringLiteral(u"Obrazca »%1« ta različica programa ne pozna.").arg(job.form);
    return std::nullopt;
  }
  DbError error;
  const std::optional<QByteArray> orders = ReadJobOrders(job.id, error);
  if (!orders) {
    problem = error.value_or(QString());
    return std::nullopt;
  }
  OrdersJsonResult read = ReadOrdersJson(*orders);
  std::optional<OrderFieldError> wrong = read.error;
  if (!wrong) wrong = ArrangeSheets(*past.form, read.orders, past.sheets);
  if (wrong) {
    WriteLog(QStringLiteral(u"Zgodovina tiskanja, posel %1: ").arg(job.id) +
             FormatOrderError(*wrong));
    problem = QStringLiteral(
        u"Nalogov tega posla ni mogoče prebrati: zapis v zgodovini je "
        u"poškodovan.");
    return std::nullopt;
  }
  return past;
}

QString OrdersCountText(int count) {
  // Only the last two digits choose the word: 101 gives "101 nalog", 203 gives "203 nalogi", and
  // 112 gives "112 nalogov".
  const int lastTwo = count % 100;
  const char16_t* word = u"nalogov";
  if (lastTwo == 1)
    word = u"nalog";
  else if (lastTwo == 2)
    word = u"naloga";
  else if (lastTwo == 3 || lastTwo == 4)
    word = u"nalogi";
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf16(word));
}

QString JobDescription(const std::vector<SheetOrders>& sheets) {
  std::vector<const PaymentOrder*> orders;
  for (const SheetOrders& sheet : sheets) {
    for (const auto& part : sheet.parts) {
      if (part) orders.push_back(&part->order);
    }
  }
  if (orders.empty()) return {};
  QString recipient = orders.front()->prejemnik.naziv;
  // The first name that differs from the first order's turns the recipient into "različni
  // prejemniki". Only when every name is the same empty one does "brez prejemnika" follow.
  for (const PaymentOrder* order : orders) {
    if (order->prejemnik.naziv != recipient) {
      recipient = QStringLiteral(u"različni prejemniki");
      break;
    }
  }
  if (recipient.isEmpty()) recipient = QStringLiteral(u"brez prejemnika");
  // Three orders to one recipient X give "X, 3 nalogi". A single order with no payer name falls
  // through to "X, 1 nalog".
  if (orders.size() == 1 && !orders.front()->placnik.naziv.isEmpty())
    return QStringLiteral(u"%1, plačnik %2").arg(recipient, orders.front()->placnik.naziv);
  return QStringLiteral("%1, %2").arg(recipient, OrdersCountText(int(orders.size())));
}

QString NotRecordedText(const QString& why) {
  return QStringLiteral(u"Posla ni bilo mogoče zapisati v zgodovino tiskanja: %1").arg(why);
}

std::optional<QString> RecordFinishedJob(const SheetRun& run, const report::JobEnd& end) {
  if (!JobHistoryOn() || end.pagesOut.empty()) return std::nullopt;
  HistoryJob job;
  job.when = QDateTime::currentDateTimeUtc();
  job.form = run.form().name;
  job.target = HistoryTargetOf(end.target.kind);
  job.refused = run.refused().join(QLatin1Char('\n'));
  switch (end.target.kind) {
    case TargetKind::Printer:
    case TargetKind::Preview:
      // Printed from a preview: the job went to that printer.
      job.target = HistoryTarget::Printer;
      job.place = end.printer;
      break;
    case TargetKind::Pdf:
    case TargetKind::Png:
      job.place = end.target.path;
      break;
  }
  std::vector<SheetOrders> printed;
  printed.reserve(end.pagesOut.size());
  // Each index in pagesOut is read back from the run, so the record holds only the sheets that
  // went out, in that order.
  for (int index : end.pagesOut) printed.push_back(run.sheet(index));
  job.sheets = int(printed.size());
  job.description = JobDescription(printed);
  const QByteArray orders =
      QJsonDocument(SheetsToJson(run.form(), printed)).toJson(QJsonDocument::Compact);
  if (DbError error = RecordJob(job, orders)) {
    WriteLog(NotRecordedText(*error));
    return *error;
  }
  return std::nullopt;
}

}  // namespace nalogar
