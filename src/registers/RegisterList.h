#pragma once

#include <QDialog>
#include <QHeaderView>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTableView>

#include <functional>
#include <optional>
#include <utility>

#include "registers/EntryTableModel.h"
#include "registers/RegisterStore.h"
#include "registers/RegisterWindowParts.h"
#include "shell/MsgDlg.h"

namespace nalogar {

// Stores an entry as typed; false (after telling the user why) when it
// could not be stored.
template <typename Entry>
using SaveEntry = std::function<bool(const Entry&)>;

// Shows a register's add or edit dialog modally, filled from an existing
// entry. "Potrdi" hands the entry as typed to `save` and closes the dialog
// only when that succeeded. True when something was stored.
template <typename Dialog, typename Entry>
bool RunEntryDialog(QWidget* parent, const QString& caption, const Entry& initial,
                    const SaveEntry<Entry>& save) {
  Dialog dialog(parent);
  dialog.setWindowTitle(caption);
  if (initial.id > 0) dialog.SetEntry(initial);
  dialog.SetSave([&] { return save(dialog.Entry()); });
  return dialog.exec() == QDialog::Accepted;
}

// The statements of one register's table.
template <typename Entry>
struct RegisterStatements {
  EntryList<Entry> (*load)(QSqlDatabase);
  DbError (*insert)(QSqlDatabase, const Entry&);
  DbError (*update)(QSqlDatabase, const Entry&);
  DbError (*remove)(QSqlDatabase, int id);
  DbError (*removeAll)(QSqlDatabase);
};

// What both register windows do with their list: a full in-memory copy of
// the table behind a read-only grid, reloaded after every change with the
// first row current, and the add, edit and delete steps on the current row.
template <typename Entry>
class RegisterList {
 public:
  // Shows the add or edit dialog, which stores through the save it is
  // given; true when something was stored.
  using Editor = std::function<bool(QWidget* parent, const QString& caption, const Entry& initial,
                                    const SaveEntry<Entry>& save)>;
  using Column = typename EntryTableModel<Entry>::Column;

  RegisterList(QWidget* owner, const QString& gridName, QList<Column> columns,
               RegisterStatements<Entry> statements, Editor editor)
      : m_owner(owner),
        m_db(Database()),
        m_model(new EntryTableModel<Entry>(std::move(columns), owner)),
        m_grid(CreateRegisterGrid(owner, gridName, m_model)),
        m_statements(statements),
        m_editor(std::move(editor)) {}
  // The model and grid belong to the owner window; a copy would share them.
  RegisterList(const RegisterList&) = delete;
  RegisterList& operator=(const RegisterList&) = delete;

  QTableView* grid() const { return m_grid; }
  const QList<Entry>& rows() const { return m_model->rows(); }
  void SetEditor(Editor editor) { m_editor = std::move(editor); }

  // The current row's entry; an empty one (id 0) when the list is empty.
  Entry Current() const {
    const int row = CurrentRow(m_grid);
    return row >= 0 ? rows().at(row) : Entry{};
  }

  void Reload() {
    EntryList<Entry> list = m_statements.load(m_db);
    Succeeded(list.error);
    m_model->SetRows(std::move(list.rows));
    SelectFirstRow(m_grid);
  }

  void Add(const QString& caption) {
    m_editor(m_owner, caption, Entry{},
             [this](const Entry& entry) { return Succeeded(m_statements.insert(m_db, entry)); });
    Reload();
  }

  void Edit(const QString& caption) {
    const Entry current = Current();
    if (current.id <= 0) return;
    m_editor(m_owner, caption, current, [this, id = current.id](Entry entry) {
      entry.id = id;
      return Succeeded(m_statements.update(m_db, entry));
    });
    Reload();
  }

  void Delete(const QString& question) {
    const Entry current = Current();
    if (current.id <= 0 || !AskYesNo(question)) return;
    Succeeded(m_statements.remove(m_db, current.id));
    Reload();
  }

  void DeleteAll(const QString& first, const QString& second) {
    if (Current().id <= 0 || !AskYesNo(first) || !AskYesNo(second)) return;
    Succeeded(m_statements.removeAll(m_db));
    Reload();
  }

  void ResizeColumns(std::initializer_list<int> widths) {
    int column = 0;
    for (int width : widths) {
      if (width > 0) m_grid->horizontalHeader()->resizeSection(column, width);
      ++column;
    }
  }

 private:
  QWidget* m_owner;
  QSqlDatabase m_db;
  EntryTableModel<Entry>* m_model;
  QTableView* m_grid;
  RegisterStatements<Entry> m_statements;
  Editor m_editor;
};

}  // namespace nalogar
