#include "platform/window/GridColumns.h"

#include <QHeaderView>
#include <QTableView>

#include "platform/settings/SettingsKeys.h"

namespace nalogar {

void SaveGridColumns(const QTableView& grid) {
  SettingsStore store;
  const QHeaderView* header = grid.horizontalHeader();
  for (int column = 0; column < header->count(); ++column)
    store.WriteInteger(keys::GridColumnWidth(grid.objectName(), column),
                       header->sectionSize(column));
}

void LoadGridColumns(QTableView& grid) {
  const SettingsStore store;
  QHeaderView* header = grid.horizontalHeader();
  for (int column = 0; column < header->count(); ++column) {
    const int width = store.ReadInteger(keys::GridColumnWidth(grid.objectName(), column), 0);
    if (width > 0) header->resizeSection(column, width);
  }
}

}  // namespace nalogar
