#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace nalogar {

// A read-only table over a register's in-memory list. Each column is a title
// and how its cell's text is taken from an entry.
template <typename Entry>
class EntryTableModel final : public QAbstractTableModel {
 public:
  struct Column {
    QString title;
    std::function<QString(const Entry&)> text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  };

  explicit EntryTableModel(QList<Column> columns, QObject* parent = nullptr)
      : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

  void SetRows(QList<Entry> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
  }
  const QList<Entry>& rows() const { return m_rows; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const Column& column = m_columns.at(index.column());
    if (role == Qt::DisplayRole) return column.text(m_rows.at(index.row()));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment);
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
      return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
  }

 private:
  QList<Column> m_columns;
  QList<Entry> m_rows;
};

}  // namespace nalogar
