#pragma once

#include <QDialog>
#include <QHash>

#include <functional>
#include <utility>

#include "sheets/SheetForms.h"

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace nalogar {

// The shared print settings dialog. It stores nothing itself: the caller
// (EditPrintSettings) configures it, loads it and writes it back.
class TANastavitve : public QDialog {
  Q_OBJECT

 public:
  enum Tab { Zamiki = 0, PosameznoTrojni = 1, RoboviRtf = 2 };

  explicit TANastavitve(QWidget* parent = nullptr);

  void ShowTab(Tab tab);
  bool IsTabShown(Tab tab) const;
  void HideQrOffsets();
  void HideOcrLine();
  // The area the letter's margins divide, in layout pixels: each pair of
  // opposite margins leaves the letter a few millimetres of it.
  void SetLetterArea(int widthPx, int heightPx);

  // Adds the millimetres typed under "za koliko mm premakniti" to the
  // general offsets as layout pixels and empties the two fields. A text
  // that is no such number is told and changes nothing.
  void AddMillimetres();
  // The same on the tab of the triple QR's parts, to the offsets of the
  // part chosen beside the fields.
  void AddMillimetresToPart();

 signals:
  // "Testni list": print the form's test sheet with the offsets as they
  // stand in the fields now, saved or not.
  void testSheetRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A move typed in millimetres, right and down, and the offsets it goes to.
  struct MoveFields {
    QLineEdit* right = nullptr;
    QLineEdit* down = nullptr;
  };

  QWidget* BuildOffsetsTab();
  void BuildMoveRows(QFormLayout* form, QWidget* page);
  // "Desno: [ ] Dol: [ ] Prištej k zamikom"; the fields' names end in `suffix`.
  QHBoxLayout* MoveRow(QWidget* page, const QString& suffix, MoveFields& fields,
                       void (TANastavitve::*add)());
  void AddMillimetresTo(const MoveFields& fields, QSpinBox* right, QSpinBox* down);
  QWidget* BuildTripleTab();
  QWidget* BuildRtfTab();

  QTabWidget* m_tabs;
  // Hidden tabs are out of the page control, so they take no room.
  QWidget* m_pages[3];
  QFormLayout* m_offsets = nullptr;
  std::pair<int, int> m_qrRows;  // the rows of the QR symbol's own offsets
  MoveFields m_move;             // the general offsets'
  MoveFields m_partMove;         // a part's of the triple QR
  QComboBox* m_movedPart = nullptr;
  // The millimetre fields, each with what Enter in it does.
  QHash<QObject*, void (TANastavitve::*)()> m_addOnEnter;
};

// Opens the print settings of one form: shows its tabs, loads its keys, and
// when the user confirms with "Shrani" writes them back in their order.
// "Prekliči" writes nothing. Returns whether the user confirmed. "Testni
// list" prints the form's test sheet with the fields' values and stores
// nothing.
bool EditPrintSettings(const SheetForm& form, QWidget* parent);

// How the dialog is shown: modally by default. Tests install a function that
// fills the controls and returns whether to confirm; nullptr restores.
using PrintSettingsShower = std::function<bool(TANastavitve& dialog)>;
void SetPrintSettingsShower(PrintSettingsShower shower);

}  // namespace nalogar
