#include "registers/EntryDialogParts.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/FieldChecks.h"
#include "core/Formats.h"
#include "shell/MsgDlg.h"
#include "shell/OrderFields.h"

namespace nalogar {

void EntryDialog::accept() {
  if (m_save && !m_save()) return;
  QDialog::accept();
}

AccountField* AddIbanRow(QFormLayout* form, QWidget* owner) {
  auto* prefix = new QLabel(QStringLiteral("SI56"), owner);
  prefix->setObjectName("lSI56");
  auto* edit = new AccountField(owner);
  edit->setObjectName("eIBAN");
  edit->setToolTip(QStringLiteral("Vpišite 15 cifer IBANa (brez SI56)"));
  auto* row = new QHBoxLayout;
  row->addWidget(prefix);
  row->addWidget(edit, 1);
  form->addRow(QStringLiteral("IBAN:"), row);
  const auto check = [edit](bool finished) {
    const std::vector<FieldFinding> found = CheckAccount(edit->text(), CheckedField::PayerIban);
    ShowFieldWarning(edit, found.empty() ? QString() : found.front().message, finished);
  };
  QObject::connect(edit, &QLineEdit::textChanged, edit, [check] { check(false); });
  QObject::connect(edit, &QLineEdit::editingFinished, edit, [check] { check(true); });
  return edit;
}

OrderTextField* AddTextRow(QFormLayout* form, QWidget* owner, const QString& label,
                           const QString& name, int maxLength) {
  auto* edit = new OrderTextField(maxLength, owner);
  edit->setObjectName(name);
  form->addRow(label, edit);
  return edit;
}

void AddConfirmButtons(QDialog* dialog, QFormLayout* form, const AccountField* iban,
                       const AmountField* amount, AccountNeed need) {
  auto* confirm = new QPushButton(QStringLiteral("Potrdi"), dialog);
  confirm->setObjectName("sbPotrdi");
  confirm->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral(u"Prekliči"), dialog);
  cancel->setObjectName("sbPreklici");
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(confirm);
  row->addWidget(cancel);
  form->addRow(row);
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, iban, amount, need] {
    if (!IbanAccepted(iban->text(), need)) return;
    // An amount that cannot be read is never stored as another one.
    if (amount && !amount->problem().isEmpty()) {
      ShowDialog(amount->problem(), DialogKind::Warning, true);
      return;
    }
    dialog->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

bool IbanAccepted(const QString& iban, AccountNeed need) {
  if (need == AccountNeed::WholeAndValid) {
    const QString problem = OwnAccountProblem(iban);
    if (problem.isEmpty()) return true;
    ShowDialog(problem, DialogKind::Warning, true);
    return false;
  }
  if (iban.isEmpty() || (iban.size() == AccountField::kDigits && IsDigitsOnly(iban))) return true;
  ShowDialog(QStringLiteral(u"IBAN številka mora imeti 15 cifer."), DialogKind::Warning, true);
  return false;
}

}  // namespace nalogar
