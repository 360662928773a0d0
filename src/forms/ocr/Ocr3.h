#pragma once

#include "forms/common/EntryWindow.h"

namespace nalogar {

// The triple OCR window ("A4 trojni UPN z OCR"): three orders in the tabs
// "Zgornji del", "Srednji del" and "Spodnji del" for the three forms of the
// sheet.
class TAOcr3 : public EntryWindow {
  Q_OBJECT

 public:
  explicit TAOcr3(QWidget* parent = nullptr);
};

}  // namespace nalogar
