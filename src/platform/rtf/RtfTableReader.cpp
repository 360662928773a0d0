#include "platform/rtf/RtfTableReader.h"

#include <QList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

#include "platform/rtf/RtfWords.h"

namespace nalogar::rtf {

namespace {

// Bounds that keep a hostile file from exhausting memory or time.
constexpr int kMaxColumns = 64;
constexpr int kMaxTableCells = 20000;

}  // namespace

void TableReader::RowDefaults() {
  m_cellRight.clear();
  m_rowBorders = false;
}

void TableReader::CellRight(int twips) {
  if (m_cellRight.size() < kMaxColumns) m_cellRight.push_back(twips);
}

void TableReader::RowBorders() { m_rowBorders = true; }

QTextTable* TableReader::TakeLastTable() { return std::exchange(m_lastTable, nullptr); }

void TableReader::BeforeContent(bool inTable) {
  if (m_tablesOff) return;
  if (!m_table) {
    if (inTable) StartTable();
  } else if (m_rowEnded) {
    if (inTable)
      StartRow();
    else
      ExitTable();
  }
  if (m_table && m_column != m_cursorColumn) EnterCell();
}

bool TableReader::ReserveCells(int count) {
  if (m_cellCount + count > kMaxTableCells) {
    m_host.Problem(
        QStringLiteral("Dokument ima preveč celic tabel; preostanek je prikazan kot besedilo."));
    m_tablesOff = true;
    return false;
  }
  m_cellCount += count;
  return true;
}

void TableReader::StartTable() {
  const int columns = std::clamp(static_cast<int>(m_cellRight.size()), 1, kMaxColumns);
  if (!ReserveCells(columns)) return;
  m_host.FlushText();
  QTextTableFormat format;
  format.setCellSpacing(0);
  format.setCellPadding(3);
  format.setBorderCollapse(true);
  format.setBorder(m_rowBorders ? 1 : 0);
  format.setBorderStyle(m_rowBorders ? QTextFrameFormat::BorderStyle_Solid
                                     : QTextFrameFormat::BorderStyle_None);
  // The table takes the place of the empty paragraph the last \par opened.
  m_host.DropEmptyBlock();
  // The layout leaves out the spacing of paragraphs next to a table, so the
  // table carries it.
  QTextCursor& cursor = m_host.Cursor();
  format.setTopMargin(cursor.blockFormat().bottomMargin());
  m_table = cursor.insertTable(1, columns, format);
  m_row = 0;
  m_column = 0;
  m_cursorColumn = 0;
  m_rowEnded = false;
  m_widthsSet = false;
}

void TableReader::StartRow() {
  const int wanted = std::clamp(static_cast<int>(m_cellRight.size()), 1, kMaxColumns);
  const int added = std::max(0, wanted - m_table->columns());
  if (!ReserveCells(m_table->columns() + added * (m_row + 1))) {
    ExitTable();
    return;
  }
  m_host.FlushText();
  if (added > 0) m_table->appendColumns(added);
  ++m_row;
  // Every change of a table's rows costs time in proportion to its cells, so
  // rows are added in growing batches and the spare ones removed at the end.
  if (m_row >= m_table->rows()) {
    const int budget = (kMaxTableCells - m_cellCount) / m_table->columns() + 1;
    m_table->appendRows(std::clamp(m_table->rows(), 1, std::max(budget, 1)));
  }
  m_column = 0;
  m_cursorColumn = 0;
  m_rowEnded = false;
  m_host.Cursor() = m_table->cellAt(m_row, 0).firstCursorPosition();
}

void TableReader::EnterCell() {
  m_host.FlushText();
  if (m_column >= m_table->columns()) {
    if (m_table->columns() < kMaxColumns && ReserveCells(m_table->rows())) {
      m_table->appendColumns(1);
    } else if (m_tablesOff) {
      ExitTable();
      return;
    }
    m_column = std::min(m_column, m_table->columns() - 1);
  }
  m_cursorColumn = m_column;
  m_host.Cursor() = m_table->cellAt(m_row, m_column).lastCursorPosition();
}

void TableReader::EndCell() {
  if (m_tablesOff) {
    m_host.AppendTab();
    return;
  }
  BeforeContent(true);
  if (!m_table) return;
  m_host.FlushText();
  m_host.ApplyBlockFormat();
  ++m_column;
}

void TableReader::EndRow() {
  if (m_tablesOff || !m_table) {
    if (m_tablesOff) m_host.EndParagraph();
    return;
  }
  m_host.FlushText();
  ApplyColumnWidths();
  m_rowEnded = true;
}

void TableReader::Finish() {
  if (m_table) ExitTable();
}

void TableReader::ApplyColumnWidths() {
  if (m_widthsSet || m_cellRight.empty()) return;
  m_widthsSet = true;
  QList<QTextLength> widths;
  int left = 0;
  for (const int right : m_cellRight) {
    const double width = Pixels(right - left);
    widths.append(width >= 1 ? QTextLength(QTextLength::FixedLength, width) : QTextLength());
    left = right;
  }
  while (widths.size() < m_table->columns()) widths.append(QTextLength());
  widths.resize(m_table->columns());
  QTextTableFormat format = m_table->format();
  format.setColumnWidthConstraints(widths);
  m_table->setFormat(format);
}

void TableReader::ExitTable() {
  m_host.FlushText();
  if (m_table->rows() > m_row + 1) m_table->removeRows(m_row + 1, m_table->rows() - m_row - 1);
  m_lastTable = m_table;
  m_table = nullptr;
  QTextCursor& cursor = m_host.Cursor();
  cursor = QTextCursor(&m_host.Document());
  cursor.movePosition(QTextCursor::End);
}

}  // namespace nalogar::rtf
