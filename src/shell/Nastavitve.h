#pragma once

#include <QDialog>

#include <functional>
#include <utility>

#include "sheets/PrintSettings.h"

class QFormLayout;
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

 private:
  QWidget* BuildOffsetsTab();
  QWidget* BuildTripleTab();
  QWidget* BuildRtfTab();

  QTabWidget* m_tabs;
  // Hidden tabs are out of the page control, so they take no room.
  QWidget* m_pages[3];
  QFormLayout* m_offsets = nullptr;
  std::pair<int, int> m_qrRows;  // the rows of the QR symbol's own offsets
};

// Opens the print settings of one form: shows its tabs, loads its keys, and
// when the user confirms with "Shrani" writes them back in their order.
// "Prekliči" writes nothing. Returns whether the user confirmed.
bool EditPrintSettings(PrintSettingsForm form, QWidget* parent);

// How the dialog is shown: modally by default. Tests install a function that
// fills the controls and returns whether to confirm; nullptr restores.
using PrintSettingsShower = std::function<bool(TANastavitve& dialog)>;
void SetPrintSettingsShower(PrintSettingsShower shower);

}  // namespace nalogar
