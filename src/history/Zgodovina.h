#pragma once

#include <QDialog>

#include <optional>
#include <vector>

#include "sheets/JobHistory.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;

namespace nalogar {

class HistoryModel;

// "Zgodovina tiskanja": the finished jobs, newest first, and the orders of
// the chosen one, to print again (the whole job or the chosen sheets, with
// today's print settings), to save as a PDF, or to write as an orders file
// for the export command. Below, whether the history is kept and for how
// many months.
class TAZgodovina : public QDialog {
 public:
  explicit TAZgodovina(QWidget* parent = nullptr);

  QTableView* jobs() const { return m_jobs; }
  QTableWidget* orders() const { return m_orders; }

 private:
  void Load();
  void ShowChosenJob();
  // The chosen job's sheets: those of the chosen orders, or all of them.
  std::optional<PastJob> ChosenSheets();
  void sbNatisniClick();
  void sbShraniPdfClick();
  void sbIzvoziClick();

  HistoryModel* m_model = nullptr;
  QTableView* m_jobs = nullptr;
  QTableWidget* m_orders = nullptr;
  QLabel* m_refused = nullptr;
  QPushButton* m_print = nullptr;
  QPushButton* m_pdf = nullptr;
  QPushButton* m_export = nullptr;
  QCheckBox* m_keep = nullptr;
  QSpinBox* m_months = nullptr;
  std::optional<PastJob> m_shown;  // the chosen job as read back
};

}  // namespace nalogar
