#pragma once

#include <QString>
#include <QStyle>

#include <functional>

#include "platform/db/Database.h"
#include "shell/WindowParts.h"

class QAbstractItemModel;
class QDialog;
class QPushButton;
class QTableView;
class QWidget;

// What the payers and the accounts windows share.
namespace nalogar {

// A read-only grid with whole-row selection, row and column lines and titles.
QTableView* CreateRegisterGrid(QWidget* owner, const QString& name, QAbstractItemModel* model);
// The current row of the grid, or -1 when the list is empty.
int CurrentRow(const QTableView* grid);
// Makes the first row current (after every reload).
void SelectFirstRow(QTableView* grid);
// While the window serves as a picker (selecting() is true), Enter in the
// grid picks the current row as "Izberi" does.
void PickOnEnter(QDialog* window, QTableView* grid, std::function<bool()> selecting);

QPushButton* MakeIconButton(QWidget* owner, const QString& name, QStyle::StandardPixmap icon,
                            const QString& hint);
// The "delete all" button: two waste bins, so it does not look like "delete one".
QPushButton* MakeDeleteAllButton(QWidget* owner, const QString& name, const QString& hint);

// Shows an engine failure in the error window; true when there was none.
bool Succeeded(const DbError& error);

}  // namespace nalogar
