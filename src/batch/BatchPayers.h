#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "registers/Pickers.h"

namespace nalogar {

// The batch window's list of payers: every row of the payers register, read
// once, each with its mark ("Izbran"). Marked rows are light green.
class BatchPayersModel final : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  void SetPayers(QList<PayerEntry> payers);

  bool IsMarked(int row) const { return m_marked.value(row, false); }
  void Toggle(int row);
  void MarkAll();
  void InvertAll();
  // Unmarks the rows of these payers (by their id).
  void Unmark(const QList<PayerEntry>& payers);
  // The marked payers, first to last.
  QList<PayerEntry> Marked() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void RowsChanged(int first, int last);

  QList<PayerEntry> m_payers;
  QList<bool> m_marked;
};

}  // namespace nalogar
