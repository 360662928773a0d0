#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "forms/common/OrderPanel.h"
#include "sheets/SheetRun.h"

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nalogar {

// What a sheet prints besides its parts, where its form has them: the
// payer's address for a window envelope and an attached RTF letter.
struct SheetPageOptions {
  bool tiskajNaslov = false;  // "Tiskaj naslov plačnika"
  bool pripniRtf = false;     // "Pripni RTF dokument na vrh lista"
  QString rtfPath;
};

// The sheet's own part of what is printed: the envelope address and the
// letter as the options ask for them.
SheetOrders PageOf(const SheetPageOptions& options);

// The help text of "Pomoč" on the RTF row.
QString RtfHelpText();

// The entry window of a form, built from the form's entry in the table of
// forms: one order part per form of the sheet, in tabs when there are
// several, the print switches, "Shrani plačnika", "Nastavitve" and
// "Tiskaj!", and where the form prints them, the envelope address and the
// letter's row. The tab order runs down each column of a panel, panel after
// panel, then the buttons.
class EntryWindow : public QDialog {
  Q_OBJECT

 public:
  // Extra height of the window while the RTF row is shown.
  static constexpr int kRtfRowHeight = 49;

  explicit EntryWindow(const SheetForm& form, QWidget* parent = nullptr);

  const SheetForm& form() const { return m_form; }

  // The parts as the controls hold them, in the order of the design.
  std::vector<FormPart> Parts() const;
  void SetParts(const std::vector<FormPart>& parts);
  OrderPanel& Panel(int index) const { return *m_panels[std::size_t(index)]; }
  // The print switch of a part; nullptr where the part always prints.
  QCheckBox* PrintSwitch(int index) const { return m_printBoxes[std::size_t(index)]; }

  // The envelope address and the letter, where the form prints them.
  SheetPageOptions PageOptions() const;
  void SetPageOptions(const SheetPageOptions& options);

 public slots:
  void sbShraniClick();
  void sbNastavitveClick();
  void sbNatisniClick();
  void sbTekstClick();
  void sbPomocClick();

 private:
  QWidget* BuildButtonBar();
  void BuildPageOptions();
  QWidget* BuildRtfRow();
  void cRTFToggled(bool checked);
  void Finish();

  const SheetForm& m_form;
  std::vector<OrderPanel*> m_panels;
  std::vector<QCheckBox*> m_printBoxes;  // per part; nullptr where it always prints
  QTabWidget* m_tabs = nullptr;
  QBoxLayout* m_column = nullptr;
  QBoxLayout* m_ownButtons = nullptr;
  QPushButton* m_sbShrani = nullptr;
  QPushButton* m_sbNastavitve = nullptr;
  QPushButton* m_sbNatisni = nullptr;
  // The page's own options, where the form prints them.
  QCheckBox* m_cNaslov = nullptr;
  QCheckBox* m_cRTF = nullptr;
  QWidget* m_rtfRow = nullptr;
  QPushButton* m_sbTekst = nullptr;
  QLineEdit* m_eRTF = nullptr;
  QPushButton* m_sbPomoc = nullptr;
  int m_baseHeight = 0;  // the window's height without the RTF row
};

}  // namespace nalogar
