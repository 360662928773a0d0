#include "sheets/SheetForms.h"

#include "core/TextEncoding.h"
#include "core/UpnQrPayload.h"
#include "sheets/iQr1.h"

namespace nalogar {

std::optional<QString> CheckQrPart(const FormPart& order, OrderPart partName) {
  if (!IsValidPurposeCode(EffectivePurposeCode(order.order.kodanamena)))
    return PurposeCodeErrorText(partName);
  return CheckQrAmount(order.order.znesek);
}

QStringList FieldsTheSymbolCannotCarry(const PaymentOrder& order) {
  const std::pair<const char16_t*, const QString*> fields[] = {
      {u"Naziv plačnika", &order.placnik.naziv},
      {u"Ulica plačnika", &order.placnik.naslov},
      {u"Kraj plačnika", &order.placnik.kraj},
      {u"Koda namena", &order.kodanamena},
      {u"Namen plačila", &order.namen},
      {u"IBAN prejemnika", &order.prejemnik.iban},
      {u"Referenca prejemnika", &order.prejemnik.ref1},
      {u"Referenca prejemnika", &order.prejemnik.ref2},
      {u"Naziv prejemnika", &order.prejemnik.naziv},
      {u"Ulica prejemnika", &order.prejemnik.naslov},
      {u"Kraj prejemnika", &order.prejemnik.kraj},
  };
  QStringList names;
  for (const auto& [name, text] : fields) {
    if (RestrictToSingleByte(*text, kIso88592) == *text) continue;
    const QString label = QString::fromUtf16(name);
    if (!names.contains(label)) names << label;
  }
  return names;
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
