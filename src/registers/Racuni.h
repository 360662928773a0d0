#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <optional>

#include "registers/Pickers.h"
#include "registers/RegisterList.h"

class QPushButton;
class QTableView;

namespace nalogar {

// The own accounts register ("Moji računi"): the table `racuni` in a grid,
// with adding, editing and deleting. In selection mode it is the recipient
// picker, and "Izberi" stands where "Zapri" is.
class TARacuni : public QDialog {
  Q_OBJECT

 public:
  explicit TARacuni(QWidget* parent = nullptr);

  void SetIzbira(bool izbira);
  bool Izbira() const { return m_izbira; }

  const QList<AccountEntry>& List() const { return m_list.rows(); }
  // The current row's entry; an empty one (id 0) when the list is empty.
  AccountEntry CurrentEntry() const { return m_list.Current(); }
  void ReloadList() { m_list.Reload(); }

  void SetEntryEditor(RegisterList<AccountEntry>::Editor editor) {
    m_list.SetEditor(std::move(editor));
  }

  void sbDodajClick();
  void sbUrediClick();
  void sbZbrisiClick();
  void sbZbrisiVseClick();
  void sbIzberiClick();

 private:
  QWidget* BuildButtons();

  RegisterList<AccountEntry> m_list;
  QPushButton* m_zapri = nullptr;
  QPushButton* m_izberi = nullptr;
  bool m_izbira = false;
};

}  // namespace nalogar
