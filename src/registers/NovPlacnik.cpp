#include "registers/NovPlacnik.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "core/PurposeCodes.h"
#include "registers/EntryDialogParts.h"
#include "shell/OrderFields.h"

namespace nalogar {

namespace {

constexpr int kVisibleCodes = 25;

QComboBox* AddCodeRow(QFormLayout* form, QWidget* owner) {
  auto* combo = new QComboBox(owner);
  combo->setObjectName("cbKoda");
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(PurposeCodes());
  combo->setMaxVisibleItems(kVisibleCodes);
  combo->setCurrentIndex(kDefaultPurposeCodeIndex);
  form->addRow(QStringLiteral("Koda namena:"), combo);
  return combo;
}

AmountField* AddAmountRow(QFormLayout* form, QWidget* owner) {
  auto* edit = new AmountField(AmountField::Blank::None, owner);
  edit->setObjectName("veZnesek");
  auto* row = new QHBoxLayout;
  row->addWidget(edit);
  row->addWidget(new QLabel(QStringLiteral(u"€"), owner));
  row->addStretch(1);
  form->addRow(QStringLiteral("Znesek:"), row);
  return edit;
}

}  // namespace

TANovPlacnik::TANovPlacnik(QWidget* parent) : EntryDialog(parent) {
  setObjectName("ANovPlacnik");
  setWindowTitle(QStringLiteral(u"Dodaj plačnika"));
  auto* form = new QFormLayout(this);
  m_iban = AddIbanRow(form, this);
  m_naziv = AddTextRow(form, this, QStringLiteral("Naziv:"), "eNaziv", 50);
  m_naslov = AddTextRow(form, this, QStringLiteral("Naslov:"), "eNaslov", 50);
  m_kraj = AddTextRow(form, this, QStringLiteral("Kraj:"), "eKraj", 50);
  m_koda = AddCodeRow(form, this);
  m_namen = AddTextRow(form, this, QStringLiteral("Namen:"), "eNamen", 50);

  m_ref1 = new OrderTextField(4, this, OrderTextField::Letters::Capitals);
  m_ref1->setObjectName("eRef1");
  m_ref1->setFixedWidth(m_ref1->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 12);
  m_ref2 = new OrderTextField(30, this);
  m_ref2->setObjectName("eRef2");
  auto* refRow = new QHBoxLayout;
  refRow->addWidget(m_ref1);
  refRow->addWidget(m_ref2, 1);
  form->addRow(QStringLiteral("Referenca:"), refRow);

  m_znesek = AddAmountRow(form, this);
  AddConfirmButtons(this, form, m_iban, m_znesek);

  m_naziv->setMinimumWidth(m_naziv->fontMetrics().averageCharWidth() * 50);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TANovPlacnik::SetEntry(const PayerEntry& p) {
  m_id = p.id;
  m_iban->setText(p.iban);
  m_naziv->setText(p.naziv);
  m_naslov->setText(p.naslov);
  m_kraj->setText(p.kraj);
  m_koda->setEditText(p.kodanamena);
  m_namen->setText(p.namen);
  m_ref1->setText(p.ref1);
  m_ref2->setText(p.ref2);
  m_znesek->setAmount(p.hasZnesek ? std::optional(p.znesek) : std::nullopt);
}

PayerEntry TANovPlacnik::Entry() const {
  PayerEntry p;
  p.id = m_id;
  p.iban = m_iban->text();
  p.naziv = m_naziv->text();
  p.naslov = m_naslov->text();
  p.kraj = m_kraj->text();
  p.kodanamena = m_koda->currentText().left(4);
  p.namen = m_namen->text();
  p.ref1 = m_ref1->text();
  p.ref2 = m_ref2->text();
  const std::optional<Money> amount = m_znesek->amount();
  p.hasZnesek = amount.has_value();
  p.znesek = amount.value_or(Money());
  return p;
}

}  // namespace nalogar
