#include "sheets/SheetForms.h"

#include "core/OcrLine.h"
#include "core/UpnQrPayload.h"
#include "sheets/iOcr1.h"
#include "sheets/iOcr2.h"
#include "sheets/iOcr3.h"
#include "sheets/iQr1.h"
#include "sheets/iQr3.h"

namespace nalogar {

namespace {

// A message about one part of a sheet of several forms says which part.
QString NamingPart(const QString& message, OrderPart part) {
  switch (part) {
    case OrderPart::Top:
      return QStringLiteral(u"Zgornji del: ") + message;
    case OrderPart::Middle:
      return QStringLiteral(u"Srednji del: ") + message;
    case OrderPart::Bottom:
      return QStringLiteral(u"Spodnji del: ") + message;
    case OrderPart::Whole:
      break;
  }
  return message;
}

OrderPart TriplePart(int part) {
  return part == 1 ? OrderPart::Top : part == 2 ? OrderPart::Middle : OrderPart::Bottom;
}

}  // namespace

std::optional<QString> CheckQrPart(const FormPart& order, OrderPart partName) {
  if (!IsValidPurposeCode(EffectivePurposeCode(order.order.kodanamena)))
    return PurposeCodeErrorText(partName);
  std::optional<QString> problem = CheckQrAmount(order.order.znesek);
  // Said here in Slovenian, before the symbol's encoder refuses it.
  if (!problem) problem = CheckQrOrderSize(order.order);
  if (problem) return NamingPart(*problem, partName);
  return std::nullopt;
}

QStringList CheckFormFields(const SheetForm& form, const FormPart& order) {
  return FieldWarningLines(CheckOrderFields(order.order, {.symbolLetters = form.symbols}));
}

QString PartCaption(const SheetForm& form, int part) {
  switch (form.parts()) {
    case 1:
      return {};
    case 2:
      return part == 1 ? QStringLiteral(u"Zgornji del") : QStringLiteral(u"Spodnji del");
    default:
      return part == 1   ? QStringLiteral(u"Zgornji del")
             : part == 2 ? QStringLiteral(u"Srednji del")
                         : QStringLiteral(u"Spodnji del");
  }
}

std::optional<PartRefusal> CheckOcrParts(const std::vector<const FormPart*>& parts,
                                         const std::vector<int>& order,
                                         const std::vector<OrderPart>& names) {
  std::optional<PartRefusal> refusal;
  const auto at = [&](int part) {
    return std::size_t(part - 1) < parts.size() ? parts[std::size_t(part - 1)] : nullptr;
  };
  for (int part : order) {
    const FormPart* p = at(part);
    if (!p) continue;
    const OrderParty& recipient = p->order.prejemnik;
    if (auto message =
            CheckOcrReference(recipient.ref1, recipient.ref2, names[std::size_t(part - 1)]))
      refusal = PartRefusal{part, *message};
  }
  for (int part : order) {
    const FormPart* p = at(part);
    if (p && !IsValidPurposeCode(EffectivePurposeCode(p->order.kodanamena)))
      refusal = PartRefusal{part, PurposeCodeErrorText(names[std::size_t(part - 1)])};
  }
  return refusal;
}

namespace {

using SheetParts = std::vector<const FormPart*>;

SheetForm OcrForm(const char* name, PrintSettingsForm settings, const CheckedLayout& (*layout)(),
                  std::optional<PartRefusal> (*checkSheet)(const SheetParts&)) {
  SheetForm form{QString::fromLatin1(name), settings, layout};
  form.refusalIsWarning = true;
  form.checkSheet = checkSheet;
  return form;
}

}  // namespace

const SheetForm& Ocr1Form(bool zgornji) {
  static const auto check = [](const SheetParts& parts) {
    return CheckOcrParts(parts, {1}, {OrderPart::Whole});
  };
  static const SheetForm top = OcrForm(
      "ocr1-top", PrintSettingsForm::Ocr1, []() -> const CheckedLayout& { return TAiOcr1(true); },
      check);
  static const SheetForm bottom = OcrForm(
      "ocr1-bottom", PrintSettingsForm::Ocr1,
      []() -> const CheckedLayout& { return TAiOcr1(false); }, check);
  return zgornji ? top : bottom;
}

const SheetForm& Ocr2Form() {
  static const SheetForm form =
      OcrForm("ocr2", PrintSettingsForm::Ocr2, &TAiOcr2, [](const SheetParts& parts) {
        return CheckOcrParts(parts, {1, 2}, {OrderPart::Top, OrderPart::Bottom});
      });
  return form;
}

const SheetForm& Ocr3Form() {
  // The lower part is checked before the middle one.
  static const SheetForm form =
      OcrForm("ocr3", PrintSettingsForm::Ocr3, &TAiOcr3, [](const SheetParts& parts) {
        return CheckOcrParts(parts, {1, 3, 2},
                             {OrderPart::Top, OrderPart::Middle, OrderPart::Bottom});
      });
  return form;
}

const SheetForm& Qr1Form() {
  static const SheetForm form{
      QStringLiteral("qr1"), PrintSettingsForm::Qr1, &TAiQr1, true,
      [](const FormPart& order, int) { return CheckQrPart(order, OrderPart::Whole); }};
  return form;
}

const SheetForm& Qr3Form() {
  static const SheetForm form{
      QStringLiteral("qr3"), PrintSettingsForm::Qr3, &TAiQr3, true,
      [](const FormPart& order, int part) { return CheckQrPart(order, TriplePart(part)); }};
  return form;
}

const std::vector<const SheetForm*>& SheetForms() {
  static const std::vector<const SheetForm*> forms{&Qr1Form(),       &Qr3Form(),  &Ocr1Form(true),
                                                   &Ocr1Form(false), &Ocr2Form(), &Ocr3Form()};
  return forms;
}

const SheetForm* FindSheetForm(const QString& name) {
  for (const SheetForm* form : SheetForms())
    if (form->name == name) return form;
  return nullptr;
}

}  // namespace nalogar
