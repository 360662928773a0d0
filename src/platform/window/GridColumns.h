#pragma once

class QTableView;

namespace nalogar {

// Stores the width of every column of the grid (named by its object name),
// from column 0 on.
void SaveGridColumns(const QTableView& grid);
// Sets every column whose stored width is above 0 to that width; the others
// keep their designed width.
void LoadGridColumns(QTableView& grid);

}  // namespace nalogar
