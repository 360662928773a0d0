#pragma once

#include <QDialog>

#include "registers/Pickers.h"

class QComboBox;
class QLineEdit;

namespace nalogar {

// Adds or edits one payer; the caller sets the caption ("Dodaj plačnika" or
// "Uredi plačnika"). Only moves values between its fields and a PayerEntry.
class TANovPlacnik : public QDialog {
  Q_OBJECT

 public:
  explicit TANovPlacnik(QWidget* parent = nullptr);

  // Fills the fields; the code box gets the stored code as its whole text.
  void SetEntry(const PayerEntry& payer);
  // The entry as typed: the purpose code is the first four characters of the
  // code box's text; an empty amount is no amount.
  PayerEntry Entry() const;

 private:
  QLineEdit* m_iban;
  QLineEdit* m_naziv;
  QLineEdit* m_naslov;
  QLineEdit* m_kraj;
  QComboBox* m_koda;
  QLineEdit* m_namen;
  QLineEdit* m_ref1;
  QLineEdit* m_ref2;
  QLineEdit* m_znesek;
  int m_id = 0;
};

}  // namespace nalogar
