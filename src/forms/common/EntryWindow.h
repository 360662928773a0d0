#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

#include <vector>

#include "forms/common/OrderPanel.h"
#include "platform/window/WindowState.h"
#include "sheets/SheetRun.h"

class QBoxLayout;
class QCheckBox;
class QPushButton;
class QTabWidget;

namespace nalogar {

// One order part of an entry window: its tab, its controls' names and the
// part of the sheet it prints in.
struct EntryPartDesign {
  const char* tab = nullptr;           // "tab1"; none where the window has one part
  QString caption;                     // "Zgornji del"
  QString suffix;                      // of the controls' names: "", "2", "3"
  QHash<PanelControl, QString> names;  // names that do not follow the suffix
  int form = 1;                        // the part of the sheet, 1 = top
  const char* printBox = nullptr;      // "cTiskaj1": whether the part prints
  QString printCaption;                // "zgornji del"
  QString printHint;
  QString recipientModel;  // the recipient's reference model a new window starts with
};

// "Kopiraj v spodnji del": a button on one part's panel that copies that
// part onto another.
struct EntryCopyDesign {
  const char* button;
  QString caption;
  int from;  // parts, by their place in EntryWindowDesign::parts
  int to;
  QString hint;
};

// What tells the entry windows apart, as data: the five windows are each
// one of these.
struct EntryWindowDesign {
  const char* name;  // "AQr1": the window and the section of its stored values
  QString title;
  const SheetForm* form = nullptr;  // the single OCR window's comes from Zgornji
  PanelVariant variant = PanelVariant::Qr;
  std::vector<EntryPartDesign> parts = {EntryPartDesign{}};  // in the order of the tabs
  std::vector<EntryCopyDesign> copies;
  PanelSide copiesOn = PanelSide::Payer;
  const char* tabsName = "pcOCR";  // the tabs, where there are several parts
  bool boldTabs = true;
  int visibleCodes = 20;  // purpose codes the list shows at a time
  std::vector<RememberedProperty> remembered;
};

// An entry window: one order part per form of the sheet, in tabs when there
// are several, the print switches, "Shrani plačnika", "Nastavitve" and
// "Tiskaj!". A window adds controls of its own with its constructor and then
// calls Finish(), which sets the tab order (down each column of a panel,
// panel after panel, then the buttons), the size and the remembered values.
class EntryWindow : public QDialog {
  Q_OBJECT

 public:
  // The parts as the controls hold them, in the order of the design.
  std::vector<FormPart> Parts() const;
  void SetParts(const std::vector<FormPart>& parts);
  OrderPanel& Panel(int index) const { return *m_panels[std::size_t(index)]; }
  // The print switch of a part; nullptr where the part always prints.
  QCheckBox* PrintSwitch(int index) const { return m_printBoxes[std::size_t(index)]; }

 public slots:
  void sbShraniClick();
  void sbNastavitveClick();
  void sbNatisniClick();

 protected:
  EntryWindow(EntryWindowDesign design, QWidget* parent);

  // The form "Tiskaj!" prints on.
  virtual const SheetForm& Form() const { return *m_design.form; }
  // What the sheet prints besides its parts.
  virtual SheetOrders Page() const { return {}; }

  // The place in the row of buttons, after "Nastavitve", where a window puts
  // controls of its own, and the window's column, for rows of its own below.
  QBoxLayout* OwnButtons() const { return m_ownButtons; }
  QBoxLayout* Column() const { return m_column; }
  // The controls a window added after the button row, in their tab order.
  void Finish(const QList<QWidget*>& ownControls = {});

 private:
  QWidget* BuildButtonBar();

  EntryWindowDesign m_design;
  std::vector<OrderPanel*> m_panels;
  std::vector<QCheckBox*> m_printBoxes;  // per part; nullptr where it always prints
  QTabWidget* m_tabs = nullptr;
  QBoxLayout* m_column = nullptr;
  QBoxLayout* m_ownButtons = nullptr;
  QPushButton* m_sbShrani = nullptr;
  QPushButton* m_sbNastavitve = nullptr;
  QPushButton* m_sbNatisni = nullptr;
};

}  // namespace nalogar
