#pragma once

#include "forms/common/EntryWindow.h"
#include "forms/qr/Qr3Print.h"

namespace nalogar {

// The triple QR entry window ("A4 trojni UPN s QR kodo"): three order parts
// on the tabs "Zgornji del", "Srednji del" and "Spodnji del", each in the
// shared order panel, the print switch of each part and "Tiskaj!".
class TAQr3 : public EntryWindow {
  Q_OBJECT

 public:
  explicit TAQr3(QWidget* parent = nullptr);

  // The three parts with their print switches, as the controls hold them,
  // and the reverse.
  Qr3Parts Parts() const;
  void SetParts(const Qr3Parts& parts);
};

}  // namespace nalogar
