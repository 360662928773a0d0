#pragma once

#include "registers/EntryDialogParts.h"
#include "registers/Pickers.h"

class QComboBox;

namespace nalogar {

class AccountField;
class AmountField;
class OrderTextField;

// Adds or edits one payer; the caller sets the caption ("Dodaj plačnika" or
// "Uredi plačnika"). Only moves values between its fields and a PayerEntry.
class TANovPlacnik : public EntryDialog {
  Q_OBJECT

 public:
  explicit TANovPlacnik(QWidget* parent = nullptr);

  // Fills the fields; the code box gets the stored code as its whole text.
  void SetEntry(const PayerEntry& payer);
  // The entry as typed: the purpose code is the first four characters of the
  // code box's text; an empty amount is no amount ("Potrdi" lets no
  // unreadable amount through).
  PayerEntry Entry() const;

 private:
  AccountField* m_iban;
  OrderTextField* m_naziv;
  OrderTextField* m_naslov;
  OrderTextField* m_kraj;
  QComboBox* m_koda;
  OrderTextField* m_namen;
  OrderTextField* m_ref1;
  OrderTextField* m_ref2;
  AmountField* m_znesek;
  int m_id = 0;
};

}  // namespace nalogar
