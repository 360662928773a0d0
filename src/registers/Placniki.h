#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <functional>
#include <optional>

#include "core/PayerCsv.h"
#include "registers/Pickers.h"
#include "registers/RegisterList.h"

class QPushButton;
class QTableView;

namespace nalogar {

// The payers register: the whole table `placniki` in a grid, with adding,
// editing, deleting, CSV export and import, and the batch window. In
// selection mode it is the payer picker.
class TAPlacniki : public QDialog {
  Q_OBJECT

 public:
  explicit TAPlacniki(QWidget* parent = nullptr);

  // Selection mode: shows "Izberi"; a double click picks instead of editing.
  void SetIzbira(bool izbira);
  bool Izbira() const { return m_izbira; }

  const QList<PayerEntry>& List() const { return m_list.rows(); }
  // The current row's entry; an empty one when the list is empty.
  PayerEntry CurrentEntry() const { return m_list.Current(); }
  // Copies the whole table anew; the first row becomes current.
  void ReloadList() { m_list.Reload(); }

  // How the add and edit dialog is shown; tests give one that answers at once.
  void SetEntryEditor(RegisterList<PayerEntry>::Editor editor) {
    m_list.SetEditor(std::move(editor));
  }

  void sbDodajClick();
  void sbUrediClick();
  void sbZbrisiClick();
  void sbZbrisiVseClick();
  void sbIzvozClick();
  void sbUvoziClick();
  void sbPomocClick();
  void sbPaketnoClick();
  void sbIzberiClick();

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildButtons();
  void BuildContextMenu();
  void GridDoubleClick();

  RegisterList<PayerEntry> m_list;
  QTableView* m_grid;
  QPushButton* m_izberi = nullptr;
  bool m_izbira = false;
  // The encoding of the last imported file; an export is written the same way.
  CsvEncoding m_encoding = CsvEncoding::Windows1250;
};

}  // namespace nalogar
