#include "batch/BatchPayers.h"

#include <QColor>
#include <QKeyEvent>
#include <QSet>

#include <algorithm>
#include <utility>

#include "core/Formats.h"

namespace nalogar {

namespace {

enum Column { Izbran, Iban, Naziv, Naslov, Kraj, Koda, Namen, Ref1, Ref2, Znesek, kColumns };

const QColor kMarked(227, 253, 229);

QString Cell(const PayerEntry& p, int column) {
  switch (column) {
    case Iban:
      return p.iban;
    case Naziv:
      return p.naziv;
    case Naslov:
      return p.naslov;
    case Kraj:
      return p.kraj;
    case Koda:
      return p.kodanamena;
    case Namen:
      return p.namen;
    case Ref1:
      return p.ref1;
    case Ref2:
      return p.ref2;
    case Znesek:
      // As every screen shows an amount; empty for a payer stored without one.
      return p.hasZnesek ? FormatAmount(p.znesek) + QStringLiteral(u" €") : QString();
    default:
      return {};
  }
}

}  // namespace

void BatchPayersModel::SetPayers(QList<PayerEntry> payers) {
  beginResetModel();
  m_payers = std::move(payers);
  m_marked = QList<bool>(m_payers.size(), false);
  endResetModel();
}

void BatchPayersModel::Toggle(int row) {
  if (row < 0 || row >= m_marked.size()) return;
  m_marked[row] = !m_marked[row];
  RowsChanged(row, row);
}

void BatchPayersModel::Mark(int first, int last) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  last = std::min(last, int(m_marked.size()) - 1);
  for (int row = first; row <= last; ++row) m_marked[row] = true;
  RowsChanged(first, last);
}

void BatchPayersModel::MarkAll() {
  m_marked.fill(true);
  RowsChanged(0, int(m_marked.size()) - 1);
}

void BatchPayersModel::InvertAll() {
  for (bool& marked : m_marked) marked = !marked;
  RowsChanged(0, int(m_marked.size()) - 1);
}

void BatchPayersModel::Unmark(const QList<PayerEntry>& payers) {
  QSet<int> ids;
  for (const PayerEntry& payer : payers) ids.insert(payer.id);
  for (qsizetype row = 0; row < m_payers.size(); ++row) {
    if (m_marked[row] && ids.contains(m_payers[row].id)) {
      m_marked[row] = false;
      RowsChanged(int(row), int(row));
    }
  }
}

QList<PayerEntry> BatchPayersModel::Marked() const {
  QList<PayerEntry> marked;
  for (qsizetype row = 0; row < m_payers.size(); ++row)
    if (m_marked[row]) marked << m_payers[row];
  return marked;
}

void BatchPayersModel::RowsChanged(int first, int last) {
  if (last >= first) emit dataChanged(index(first, 0), index(last, kColumns - 1));
}

int BatchPayersModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_payers.size());
}

int BatchPayersModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

QVariant BatchPayersModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_payers.size()) return {};
  const bool marked = m_marked[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return Cell(m_payers[index.row()], index.column());
    case Qt::CheckStateRole:
      if (index.column() == Izbran) return marked ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::BackgroundRole:
      if (marked) return kMarked;
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == Znesek) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant BatchPayersModel::headerData(int section, Qt::Orientation orientation, int role) const {
  static const char* const kTitles[kColumns] = {"Izbran",    "IBAN",        "Naziv", "Naslov",
                                                "Kraj",      "Koda namena", "Namen", "Koda ref",
                                                "Referenca", "Znesek"};
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < kColumns)
    return QString::fromUtf8(kTitles[section]);
  return QAbstractTableModel::headerData(section, orientation, role);
}

BatchPayersGrid::BatchPayersGrid(BatchPayersModel* payers, QWidget* parent)
    : QTableView(parent), m_payers(payers) {
  setModel(payers);
}

void BatchPayersGrid::keyPressEvent(QKeyEvent* event) {
  const int row = currentIndex().row();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Space &&
      (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
    m_payers->Toggle(row);
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    m_payers->MarkAll();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
  const int reached = currentIndex().row();
  if (modifiers & Qt::ShiftModifier && row >= 0 && reached >= 0 && reached != row)
    m_payers->Mark(row, reached);
}

QModelIndex BatchPayersGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const int rows = m_payers->rowCount();
  if (rows > 0 && (action == MoveHome || action == MoveEnd))
    return m_payers->index(action == MoveHome ? 0 : rows - 1, std::max(currentIndex().column(), 0));
  return QTableView::moveCursor(action, modifiers);
}

}  // namespace nalogar
