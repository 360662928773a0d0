#pragma once

#include <QString>

#include <vector>

class QTextCursor;
class QTextDocument;
class QTextTable;

namespace nalogar::rtf {

// What the table reader asks of the text reader around it.
class TableHost {
 public:
  // Where text goes next; the table reader moves it into and out of cells.
  virtual QTextCursor& Cursor() = 0;
  virtual QTextDocument& Document() = 0;
  // Puts the text read so far into the document at the cursor.
  virtual void FlushText() = 0;
  // Gives the cursor's paragraph the current paragraph format.
  virtual void ApplyBlockFormat() = 0;
  // Removes the empty paragraph the last paragraph end opened.
  virtual void DropEmptyBlock() = 0;
  // Cells and rows as text once there are too many cells.
  virtual void AppendTab() = 0;
  virtual void EndParagraph() = 0;
  virtual void Problem(const QString& text) = 0;

 protected:
  ~TableHost() = default;
};

// Builds the document's tables from the row and cell words: a table opens
// with the first paragraph marked as in a table and ends with the first that
// is not. Past a bound of cells in all, the rest of the tables is text.
class TableReader {
 public:
  explicit TableReader(TableHost& host) : m_host(host) {}

  void RowDefaults();         // \trowd
  void CellRight(int twips);  // \cellx
  void RowBorders();          // a row or cell border word
  // Before text, a picture or a paragraph end: opens, continues or leaves a
  // table as the paragraph is in one or not.
  void BeforeContent(bool inTable);
  void EndCell();  // \cell
  void EndRow();   // \row
  // At the end of the document.
  void Finish();
  // The table just left while the paragraph after it has not taken its
  // spacing yet (the layout leaves out the spacing next to a table, so the
  // table carries it); nullptr otherwise. Clears it.
  QTextTable* TakeLastTable();

 private:
  bool ReserveCells(int count);
  void StartTable();
  void StartRow();
  void EnterCell();
  void ExitTable();
  void ApplyColumnWidths();

  TableHost& m_host;
  QTextTable* m_table = nullptr;
  QTextTable* m_lastTable = nullptr;
  int m_row = 0;
  int m_column = 0;
  int m_cursorColumn = 0;
  bool m_rowEnded = false;
  bool m_widthsSet = false;
  bool m_tablesOff = false;
  int m_cellCount = 0;
  std::vector<int> m_cellRight;
  bool m_rowBorders = false;
};

}  // namespace nalogar::rtf
