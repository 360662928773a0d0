#include "sheets/SheetForms.h"

#include <algorithm>

#include "platform/report/ReportRenderer.h"
#include "sheets/SheetFill.h"
#include "sheets/iOcr1.h"
#include "sheets/iOcr2.h"
#include "sheets/iOcr3.h"
#include "sheets/iQr1.h"
#include "sheets/iQr3.h"

namespace nalogar {

namespace {

// The field whose text an item of a layout prints; nothing for an item that
// prints no text of the user's (a mark, a date, the OCR line).
std::optional<CheckedField> CheckedFieldOf(Field field) {
  using C = CheckedField;
  switch (field) {
    case Field::PlNaziv:
    case Field::PayerLine:
      return C::PayerNaziv;
    case Field::PlNaslov:
      return C::PayerUlica;
    case Field::PlKraj:
      return C::PayerKraj;
    case Field::PlIban:
      return C::PayerIban;
    case Field::PlRef1:
      return C::PayerModel;
    case Field::PlRef2:
      return C::PayerReference;
    case Field::PrNaziv:
    case Field::RecipientLine:
      return C::RecipientNaziv;
    case Field::PrNaslov:
      return C::RecipientUlica;
    case Field::PrKraj:
      return C::RecipientKraj;
    case Field::PrIban:
      return C::RecipientIban;
    case Field::PrRef1:
      return C::RecipientModel;
    case Field::PrRef2:
    case Field::PrReference:
      return C::RecipientReference;
    case Field::Namen:
      return C::Namen;
    case Field::Koda:
      return C::Koda;
    case Field::Znesek:
    case Field::ZnesekPlain:
      return C::Znesek;
    case Field::AccountAndBic:
    case Field::Bic:
      return C::Bic;
    default:
      return std::nullopt;
  }
}

const QString kCut =
    QStringLiteral(u"Besedilo se ne izpiše v celoti: na obrazcu je daljše od svojega okenca.");

// Warns about every field whose text is wider (or, broken onto lines,
// taller) than a box of the part that prints it: on paper it would be cut.
void CheckFitInto(const SheetForm& form, const FormPart& part, int partNumber,
                  std::vector<FieldFinding>& found) {
  const FillOptions options;
  for (const ItemSpec& row : form.layout().table().items) {
    if (row.part != partNumber || row.sizedToText) continue;
    const bool memo = row.kind == report::ItemKind::Memo;
    if (!memo && row.kind != report::ItemKind::Label) continue;
    const std::optional<CheckedField> field = CheckedFieldOf(row.field);
    if (!field || !FieldShown(row.field, part, options)) continue;
    // Once per field, however many boxes print it.
    const auto cut = [&](const FieldFinding& f) { return f.field == *field && f.message == kCut; };
    if (std::any_of(found.begin(), found.end(), cut)) continue;
    const QStringList lines = FieldText(row.field, part).split(QLatin1Char('\n'));
    if (report::TextFitsBox(lines, row.font, row.box.width, row.box.height, memo)) continue;
    found.push_back(
        {*field, QStringLiteral(u"Besedilo se ne izpiše v celoti: na obrazcu je daljše od "
                                u"svojega okenca.")});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const FieldFinding& a, const FieldFinding& b) { return a.field < b.field; });
}

}  // namespace

OrderPart PartOf(const SheetForm& form, int part) {
  switch (form.parts()) {
    case 1:
      return OrderPart::Whole;
    case 2:
      return part == 1 ? OrderPart::Top : OrderPart::Bottom;
    default:
      return part == 1 ? OrderPart::Top : part == 2 ? OrderPart::Middle : OrderPart::Bottom;
  }
}

QString PartCaption(const SheetForm& form, int part) {
  switch (PartOf(form, part)) {
    case OrderPart::Top:
      return QStringLiteral(u"Zgornji del");
    case OrderPart::Middle:
      return QStringLiteral(u"Srednji del");
    case OrderPart::Bottom:
      return QStringLiteral(u"Spodnji del");
    case OrderPart::Whole:
      break;
  }
  return {};
}

CheckedOrder CheckOrder(const SheetForm& form, const FormPart& part, int partNumber) {
  CheckedOrder checked = CheckOrderFields(part, form.checkOptions());
  // What is refused is not drawn at all.
  if (!checked.refused()) CheckFitInto(form, checked.part, partNumber, checked.findings);
  return checked;
}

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
