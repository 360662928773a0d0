#include "sheets/SheetForms.h"

#include <algorithm>

#include "sheets/iOcr1.h"
#include "sheets/iOcr2.h"
#include "sheets/iOcr3.h"
#include "sheets/iQr1.h"
#include "sheets/iQr3.h"

namespace nalogar {

namespace {

SheetForm Form(const char* name, const char16_t* title, PrintSettingsForm settings,
               const CheckedLayout& (*layout)(), FormLauncher launcher) {
  SheetForm form;
  form.name = QString::fromLatin1(name);
  form.title = QString::fromUtf16(title);
  form.settings = settings;
  form.layout = layout;
  form.launcher = std::move(launcher);
  return form;
}

SheetForm QrForm(SheetForm form, std::vector<int> checkOrder) {
  form.symbols = true;
  form.checkOrder = std::move(checkOrder);
  return form;
}

SheetForm OcrForm(SheetForm form, std::vector<int> checkOrder) {
  form.ocrLine = true;
  form.checkOrder = std::move(checkOrder);
  return form;
}

}  // namespace

const SheetForm& Qr1Form() {
  static const SheetForm form =
      QrForm(Form("qr1", u"enojni obrazec s kodo QR", PrintSettingsForm::Qr1, &TAiQr1,
                  {"sbQr1s", QStringLiteral("\nEnojni QR"), true, 0, 1, 4, 2,
                   QStringLiteral("QR enojni spodaj")}),
             {1});
  return form;
}

const SheetForm& Qr3Form() {
  static const SheetForm form =
      QrForm(Form("qr3", u"trije obrazci s kodo QR na listu", PrintSettingsForm::Qr3, &TAiQr3,
                  {"sbQr3", QStringLiteral("\nTrojni QR"), true, 0, 0, 1 | 2 | 4, 1,
                   QStringLiteral("QR trojni")}),
             {1, 2, 3});
  return form;
}

const SheetForm& Ocr1Form(bool zgornji) {
  static const SheetForm top =
      OcrForm(Form("ocr1-top", u"enojni obrazec z vrstico OCR na vrhu lista",
                   PrintSettingsForm::Ocr1, []() -> const CheckedLayout& { return TAiOcr1(true); },
                   {"sbOcr1z", QStringLiteral("Enojni zgoraj"), false, 1, 0, 1, 5,
                    QStringLiteral("OCR enojni zgoraj")}),
              {1});
  static const SheetForm bottom =
      OcrForm(Form("ocr1-bottom", u"enojni obrazec z vrstico OCR na dnu lista",
                   PrintSettingsForm::Ocr1, []() -> const CheckedLayout& { return TAiOcr1(false); },
                   {"sbOcr1s", QStringLiteral("Enojni spodaj"), false, 1, 1, 4, 6,
                    QStringLiteral("OCR enojni spodaj")}),
              {1});
  return zgornji ? top : bottom;
}

const SheetForm& Ocr2Form() {
  static const SheetForm form =
      OcrForm(Form("ocr2", u"dva obrazca z vrstico OCR na listu", PrintSettingsForm::Ocr2, &TAiOcr2,
                   {"sbOcr2", QStringLiteral("Dvojni obrazec"), false, 0, 0, 2 | 4, 3,
                    QStringLiteral("OCR dvojni")}),
              {1, 2});
  return form;
}

const SheetForm& Ocr3Form() {
  // The lower part is checked before the middle one.
  static const SheetForm form = OcrForm(
      Form("ocr3", u"trije obrazci z vrstico OCR na listu", PrintSettingsForm::Ocr3, &TAiOcr3,
           {"sbOcr3", QStringLiteral("Trojni obrazec"), false, 0, 1, 1 | 2 | 4, 4,
            QStringLiteral("OCR trojni")}),
      {1, 3, 2});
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
