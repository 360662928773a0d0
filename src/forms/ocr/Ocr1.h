#pragma once

#include "forms/common/EntryWindow.h"

namespace nalogar {

// The single OCR window ("A4 enojni UPN z OCR"): one order on a sheet with
// one form, at the top or at the bottom as the opener sets Zgornji. Both
// variants share their stored values and print settings.
class TAOcr1 : public EntryWindow {
  Q_OBJECT

 public:
  explicit TAOcr1(QWidget* parent = nullptr);

  bool Zgornji = true;  // the form lies at the top of the sheet

 protected:
  const SheetForm& Form() const override { return Ocr1Form(Zgornji); }
};

}  // namespace nalogar
