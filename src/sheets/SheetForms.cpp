#include "sheets/SheetForms.h"

#include "core/UpnQrPayload.h"
#include "sheets/iQr1.h"

namespace nalogar {

std::optional<QString> CheckQrPart(const FormPart& order, OrderPart partName) {
  if (!IsValidPurposeCode(EffectivePurposeCode(order.order.kodanamena)))
    return PurposeCodeErrorText(partName);
  return CheckQrAmount(order.order.znesek);
}

const SheetForm& Qr1Form() {
  static const SheetForm form{
      QStringLiteral("qr1"), PrintSettingsForm::Qr1, &TAiQr1, true,
      [](const FormPart& order, int) { return CheckQrPart(order, OrderPart::Whole); }};
  return form;
}

const std::vector<const SheetForm*>& SheetForms() {
  static const std::vector<const SheetForm*> forms{&Qr1Form()};
  return forms;
}

const SheetForm* FindSheetForm(const QString& name) {
  for (const SheetForm* form : SheetForms())
    if (form->name == name) return form;
  return nullptr;
}

}  // namespace nalogar
