#pragma once

#include <QDialog>

#include "registers/Pickers.h"

class QLineEdit;

namespace nalogar {

// Adds or edits one own account; caption "Dodaj račun" (the caller sets
// "Uredi račun" for editing).
class TANovRacun : public QDialog {
  Q_OBJECT

 public:
  explicit TANovRacun(QWidget* parent = nullptr);

  void SetEntry(const AccountEntry& account);
  // The entry as typed; id and BIC are those of the entry set, if any.
  AccountEntry Entry() const;

 private:
  QLineEdit* m_iban;
  QLineEdit* m_naziv;
  QLineEdit* m_naslov;
  QLineEdit* m_kraj;
  AccountEntry m_original;
};

}  // namespace nalogar
