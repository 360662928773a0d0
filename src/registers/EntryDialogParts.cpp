#include "registers/EntryDialogParts.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QValidator>

#include "shell/MsgDlg.h"

namespace nalogar {

namespace {

constexpr int kIbanDigits = 15;

}  // namespace

QLineEdit* AddIbanRow(QFormLayout* form, QWidget* owner) {
  auto* prefix = new QLabel(QStringLiteral("SI56"), owner);
  prefix->setObjectName("lSI56");
  auto* edit = new QLineEdit(owner);
  edit->setObjectName("eIBAN");
  edit->setMaxLength(kIbanDigits);
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), edit));
  edit->setToolTip(QStringLiteral("Vpišite 15 cifer IBANa (brez SI56)"));
  auto* row = new QHBoxLayout;
  row->addWidget(prefix);
  row->addWidget(edit, 1);
  form->addRow(QStringLiteral("IBAN:"), row);
  return edit;
}

QLineEdit* AddTextRow(QFormLayout* form, QWidget* owner, const QString& label, const QString& name,
                      int maxLength) {
  auto* edit = new QLineEdit(owner);
  edit->setObjectName(name);
  edit->setMaxLength(maxLength);
  form->addRow(label, edit);
  return edit;
}

void AddConfirmButtons(QDialog* dialog, QFormLayout* form, const QLineEdit* iban) {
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
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, iban] {
    if (IbanAccepted(iban->text())) dialog->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

bool IbanAccepted(const QString& iban) {
  if (iban.isEmpty() || iban.size() >= kIbanDigits) return true;
  ShowDialog(QStringLiteral(u"IBAN številka mora imeti 15 cifer."), DialogKind::Warning, true);
  return false;
}

}  // namespace nalogar
