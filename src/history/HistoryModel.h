#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "platform/db/PrintHistory.h"

namespace nalogar {

// The recorded jobs, newest first: when, form, where to, sheets and what.
class HistoryModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void setJobs(std::vector<HistoryJob> jobs);
  const HistoryJob& job(int row) const { return m_jobs[std::size_t(row)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<HistoryJob> m_jobs;
};

// Where a job went, as the list says it: the printer's name, "Predogled",
// or the file's path.
QString TargetText(const HistoryJob& job);

}  // namespace nalogar
