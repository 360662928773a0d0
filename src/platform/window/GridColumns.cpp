#include "platform/window/GridColumns.h"

#include <QHeaderView>
#include <QTableView>

#include "platform/settings/SettingsStore.h"

namespace nalogar {

QString GridColumnWidthKey(const QString& gridName, int column) {
  return QString("Columns\\%1\\Col%2\\Width").arg(gridName).arg(column);
}

void SaveGridColumns(const QTableView& grid) {
  SettingsStore store;
  const QHeaderView* header = grid.horizontalHeader();
  for (int column = 0; column < header->count(); ++column)
    store.WriteInteger(GridColumnWidthKey(grid.objectName(), column), header->sectionSize(column));
}

void LoadGridColumns(QTableView& grid) {
  const SettingsStore store;
  QHeaderView* header = grid.horizontalHeader();
  for (int column = 0; column < header->count(); ++column) {
    const int width = store.ReadInteger(GridColumnWidthKey(grid.objectName(), column), 0);
    if (width > 0) header->resizeSection(column, width);
  }
}

}  // namespace nalogar
