#include "history/HistoryModel.h"

#include <QDir>
#include <QLocale>

#include "core/Formats.h"
#include "sheets/SheetForms.h"

namespace nalogar {

namespace {

enum Column { Cas, Obrazec, Kam, Listov, Opis, ColumnCount };

QString FormText(const QString& name) {
  const SheetForm* form = FindSheetForm(name);
  return form ? form->title : name;
}

}  // namespace

QString TargetText(const HistoryJob& job) {
  switch (job.target) {
    case HistoryTarget::Printer:
      return job.place.isEmpty() ? QStringLiteral(u"Tiskalnik")
                                 : QStringLiteral(u"Tiskalnik »%1«").arg(job.place);
    case HistoryTarget::Preview:
      return QStringLiteral(u"Predogled");
    case HistoryTarget::Pdf:
    case HistoryTarget::Png:
      break;
  }
  return QDir::toNativeSeparators(job.place);
}

void HistoryModel::setJobs(std::vector<HistoryJob> jobs) {
  beginResetModel();
  m_jobs = std::move(jobs);
  endResetModel();
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_jobs.size());
}

int HistoryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const HistoryJob& row = job(index.row());
  if (role == Qt::TextAlignmentRole && index.column() == Listov)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::ToolTipRole && index.column() == Opis && !row.refused.isEmpty())
    return QStringLiteral(u"Zavrnjeno:\n") + row.refused;
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Cas: {
      const QDateTime local = row.when.toLocalTime();
      return FormatPrintedDate(local.date()) + QLatin1Char(' ') +
             local.time().toString(QStringLiteral("HH:mm"));
    }
    case Obrazec:
      return FormText(row.form);
    case Kam:
      return TargetText(row);
    case Listov:
      return row.sheets;
    case Opis:
      return row.refused.isEmpty() ? row.description
                                   : row.description + QStringLiteral(u" (z zavrnjenimi)");
    default:
      return {};
  }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char16_t* const kTitles[] = {u"Čas", u"Obrazec", u"Kam", u"Listov", u"Opis"};
  return section >= 0 && section < ColumnCount ? QString::fromUtf16(kTitles[section]) : QVariant();
}

}  // namespace nalogar
