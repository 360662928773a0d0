#pragma once

#include <QDialog>

#include <vector>

#include "batch/BatchOptions.h"
#include "registers/Pickers.h"
#include "sheets/SheetForms.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QWidget;

namespace nalogar {

class BatchPayersModel;

// "Paketno tiskanje": one order for every marked payer of the payers
// register, all to one of the user's own accounts, on single or triple QR
// sheets. The window only gathers the choices; the orders are built as data
// and go down the one sheet path (BatchRun.h).
class TAPaketnoTiskanje : public QDialog {
  Q_OBJECT

 public:
  // Extra height of the window while the RTF row is shown.
  static constexpr int kRtfRowHeight = 40;
  // Runs of more sheets than this show their progress, with "Prekliči".
  static constexpr int kProgressFrom = 3;

  explicit TAPaketnoTiskanje(QWidget* parent = nullptr);
  ~TAPaketnoTiskanje() override;

  // What the controls ask of a run.
  BatchOptions Options() const;
  const AccountEntry& Recipient() const { return m_recipient; }
  const BatchPayersModel& Payers() const { return *m_payers; }

 public slots:
  void JvDBGridPaketnoCellClick(const QModelIndex& index);
  void sbVseClick();
  void sbObrniClick();
  void sbPrejemnikClick();
  void sbTekstClick();
  void sbTiskajClick();

 private:
  QWidget* BuildBottomPanel();
  QWidget* BuildRecipientBox(QWidget* parent);
  void cRTFToggled(bool checked);
  void cPDFToggled(bool checked);
  void TypeChosen();
  const SheetForm* ChosenForm() const;

  BatchPayersModel* m_payers = nullptr;
  AccountEntry m_recipient;  // id 0: none chosen yet
  QTableView* m_grid = nullptr;
  QLabel* m_lPrIBAN = nullptr;
  QLabel* m_lPrNaziv = nullptr;
  QLabel* m_lPrNaslov = nullptr;
  QLabel* m_lPrKraj = nullptr;
  QButtonGroup* m_rgTip = nullptr;
  std::vector<const SheetForm*> m_offered;  // the items of "Tip položnice"
  QComboBox* m_cbZacetek = nullptr;
  QCheckBox* m_cRok = nullptr;
  QDateEdit* m_dtRok = nullptr;
  QCheckBox* m_cPredogled = nullptr;
  QCheckBox* m_cNaslov = nullptr;
  QCheckBox* m_cRTF = nullptr;
  QCheckBox* m_cPDF = nullptr;
  QCheckBox* m_cObrazec = nullptr;
  QWidget* m_rtfRow = nullptr;
  QLineEdit* m_eRTF = nullptr;
  bool m_printing = false;
};

}  // namespace nalogar
