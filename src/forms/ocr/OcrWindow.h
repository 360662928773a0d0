#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "forms/common/OrderPanel.h"
#include "platform/window/WindowState.h"
#include "sheets/SheetForms.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace nalogar {

// One order part of an OCR window: its tab, its controls' names and the
// form on the sheet it prints in.
struct OcrPartSpec {
  const char* tab = nullptr;           // "tab1"; none on the single form
  QString caption;                     // "Zgornji del"
  QString suffix;                      // of the controls' names: "", "2", "3"
  QHash<PanelControl, QString> names;  // names that do not follow the suffix
  int form = 1;                        // on the sheet, 1 = top
  const char* printBox = nullptr;      // "cTiskaj1": whether the part prints
  QString printCaption;                // "zgornji del"
  QString printHint;
  QString recipientModel;  // the recipient's reference model a new window starts with
};

// "Kopiraj v spodnji del": a button on one part's payer panel that copies
// that part onto another.
struct OcrCopySpec {
  const char* button;
  QString caption;
  int from;  // parts, by their place in OcrWindowSpec::parts
  int to;
};

// What tells the OCR windows apart, as data.
struct OcrWindowSpec {
  const char* name;  // "AOcr1": the window and the section of its stored values
  QString title;
  PrintSettingsForm settings;
  const SheetForm* form = nullptr;  // the single form's comes from Zgornji
  std::vector<OcrPartSpec> parts;   // in the order of the tabs
  std::vector<OcrCopySpec> copies;
  std::vector<RememberedProperty> remembered;
};

// An OCR entry window: one order part per form on the sheet, in tabs when
// there are several, the print boxes, "Shrani plačnika", "Nastavitve" and
// "Tiskaj!". The single, double and triple OCR windows differ only in their
// design.
class OcrWindow : public QDialog {
  Q_OBJECT

 public:
  OcrWindow(OcrWindowSpec design, QWidget* parent);

  // The parts as the controls hold them, in the order of the design.
  std::vector<FormPart> Parts() const;
  void SetParts(const std::vector<FormPart>& parts);
  OrderPanel& Panel(int index) const { return *m_panels[std::size_t(index)]; }

 public slots:
  void sbShraniClick();
  void sbNastavitveClick();
  void sbNatisniClick();

 protected:
  // The form "Tiskaj!" prints on.
  virtual const SheetForm& Form() const { return *m_spec.form; }

 private:
  QWidget* BuildButtonBar();
  void SetTabOrder();

  OcrWindowSpec m_spec;
  std::vector<OrderPanel*> m_panels;
  std::vector<QCheckBox*> m_printBoxes;  // per part; nullptr where it always prints
  QTabWidget* m_pcOCR = nullptr;
  QPushButton* m_sbShrani = nullptr;
  QPushButton* m_sbNastavitve = nullptr;
  QPushButton* m_sbNatisni = nullptr;
  std::vector<QPushButton*> m_copyButtons;
};

}  // namespace nalogar
