#include "registers/NovRacun.h"

#include <QFormLayout>

#include "registers/EntryDialogParts.h"
#include "shell/OrderFields.h"

namespace nalogar {

TANovRacun::TANovRacun(QWidget* parent) : EntryDialog(parent) {
  setObjectName("ANovRacun");
  setWindowTitle(QStringLiteral(u"Dodaj račun"));
  auto* form = new QFormLayout(this);
  m_iban = AddIbanRow(form, this);
  m_naziv = AddTextRow(form, this, QStringLiteral("Naziv:"), "eNaziv", 50);
  m_naslov = AddTextRow(form, this, QStringLiteral("Naslov:"), "eNaslov", 50);
  m_kraj = AddTextRow(form, this, QStringLiteral("Kraj:"), "eKraj", 50);
  AddConfirmButtons(this, form, m_iban, nullptr, AccountNeed::WholeAndValid);
  m_naziv->setMinimumWidth(m_naziv->fontMetrics().averageCharWidth() * 50);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TANovRacun::SetEntry(const AccountEntry& account) {
  m_original = account;
  m_iban->setText(account.iban);
  m_naziv->setText(account.naziv);
  m_naslov->setText(account.naslov);
  m_kraj->setText(account.kraj);
}

AccountEntry TANovRacun::Entry() const {
  AccountEntry account = m_original;
  account.iban = m_iban->text();
  account.naziv = m_naziv->text();
  account.naslov = m_naslov->text();
  account.kraj = m_kraj->text();
  return account;
}

}  // namespace nalogar
