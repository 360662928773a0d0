#pragma once

#include "registers/EntryDialogParts.h"
#include "registers/Pickers.h"

namespace nalogar {

class AccountField;
class OrderTextField;

// Adds or edits one own account; caption "Dodaj račun" (the caller sets
// "Uredi račun" for editing).
class TANovRacun : public EntryDialog {
  Q_OBJECT

 public:
  explicit TANovRacun(QWidget* parent = nullptr);

  void SetEntry(const AccountEntry& account);
  // The entry as typed; id and BIC are those of the entry set, if any.
  AccountEntry Entry() const;

 private:
  AccountField* m_iban;
  OrderTextField* m_naziv;
  OrderTextField* m_naslov;
  OrderTextField* m_kraj;
  AccountEntry m_original;
};

}  // namespace nalogar
