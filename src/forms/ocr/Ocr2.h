#pragma once

#include "forms/common/EntryWindow.h"

namespace nalogar {

// The double OCR window ("A4 dvojni UPN z OCR"): two orders in two tabs for
// the upper and the lower form of the sheet; either can be left out or
// copied onto the other.
class TAOcr2 : public EntryWindow {
  Q_OBJECT

 public:
  explicit TAOcr2(QWidget* parent = nullptr);
};

}  // namespace nalogar
