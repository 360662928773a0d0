#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>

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
  // Marks the rows from first to last, both included, in either order.
  void Mark(int first, int last);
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

// The grid of those payers, marked from the keyboard as rows are chosen in
// any list: Space marks or unmarks the current row (as a click does, which
// the window handles), Ctrl+A marks every row, and a move with Shift held
// marks the rows it passes over. The arrows and Page Up/Down move a row or a
// page; Home and End, as in any list of rows, go to the first or last one.
class BatchPayersGrid final : public QTableView {
 public:
  BatchPayersGrid(BatchPayersModel* payers, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

 private:
  BatchPayersModel* m_payers;
};

}  // namespace nalogar
