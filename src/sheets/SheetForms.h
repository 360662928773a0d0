#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/FieldChecks.h"
#include "core/PurposeCodes.h"
#include "sheets/FormPart.h"
#include "sheets/PrintSettings.h"
#include "sheets/SheetLayout.h"

namespace nalogar {

// Why one part of a sheet (1 = top) may not be printed.
struct PartRefusal {
  int part = 0;
  QString message;
};

// One printed form of the program: its layout table, its print settings,
// whether its parts carry UPN QR symbols, and the check every order must
// pass before anything is printed. A new form is one more entry.
struct SheetForm {
  QString name;  // as the export command names it: "qr1"
  PrintSettingsForm settings;
  const CheckedLayout& (*layout)();
  bool symbols = false;
  // Nothing when part `part` (1 = top) may be printed; otherwise the message.
  std::optional<QString> (*check)(const FormPart& order, int part) = nullptr;
  // Whether a window shows a refusal as a warning (the OCR forms) or an error.
  bool refusalIsWarning = false;
  // Where a sheet's parts are checked together, in an order of the form's
  // own, this replaces `check`: nothing when the sheet may be printed. A
  // part without an order is nullptr.
  std::optional<PartRefusal> (*checkSheet)(const std::vector<const FormPart*>& parts) = nullptr;

  int parts() const { return layout().table().parts; }
};

const SheetForm& Qr1Form();
// The triple QR sheet: a refusal names its part ("zgornji del").
const SheetForm& Qr3Form();
// The single OCR form at the top of the sheet or at its bottom, the double
// and the triple OCR form.
const SheetForm& Ocr1Form(bool zgornji);
const SheetForm& Ocr2Form();
const SheetForm& Ocr3Form();

// Every form, in the order the export command lists them.
const std::vector<const SheetForm*>& SheetForms();
const SheetForm* FindSheetForm(const QString& name);

// The check of an order on a QR form: a purpose code of the table, an
// amount the symbol can carry and a payload that fits one symbol.
// `partName` names the part in the message on sheets of several forms
// (OrderPart::Whole on the single ones).
std::optional<QString> CheckQrPart(const FormPart& order, OrderPart partName);

// The field checks' warnings about one order of the form, one line per
// field ("IBAN prejemnika: ..."); letters are checked only on the forms
// whose parts carry a symbol. Empty when every check passes.
QStringList CheckFormFields(const SheetForm& form, const FormPart& order);

// The caption of part `part` (1 = top) on a sheet of several forms
// ("Zgornji del"); empty on the single forms.
QString PartCaption(const SheetForm& form, int part);

// The checks of the OCR forms' parts: the SI12 reference of each part in
// `order` (part numbers, 1 = top), then the purpose code of each part in the
// same order. Every failure replaces the one before, so the last one in this
// order is reported; `names[part - 1]` names the part in the message.
std::optional<PartRefusal> CheckOcrParts(const std::vector<const FormPart*>& parts,
                                         const std::vector<int>& order,
                                         const std::vector<OrderPart>& names);

}  // namespace nalogar
