#pragma once

#include <QString>

#include <vector>

#include "core/FieldChecks.h"
#include "core/PurposeCodes.h"
#include "sheets/PrintSettings.h"
#include "sheets/SheetLayout.h"

namespace nalogar {

// How the main window offers a form: a button with a picture of the sheet in
// the group of the QR or of the OCR forms, and an item of the start-up list.
struct FormLauncher {
  const char* button = nullptr;  // "sbQr3"
  QString caption;               // "\nTrojni QR"
  bool qrGroup = true;
  int row = 0;  // its place in its group
  int column = 0;
  int thirds = 0;        // the thirds of the sheet its forms fill: 1 top, 2 middle, 4 bottom
  int startValue = 0;    // its value of "Odpri", the form opened at start (1 and on)
  QString startCaption;  // "QR trojni"
};

// One printed form of the program, the one entry that names it: its layout
// table (with the blank form behind it), its print settings, whether its
// parts carry UPN QR symbols or an OCR line, how a sheet of it is checked,
// its name in the export command and how the main window offers it. Its
// entry window registers under the same name (forms/FormsFeatures.cpp). A
// new form is one more entry.
struct SheetForm {
  QString name;   // as the export command names it: "qr1"
  QString title;  // what it is, as the export command's help says it
  PrintSettingsForm settings;
  const CheckedLayout& (*layout)();
  bool symbols = false;  // each part carries a UPN QR symbol
  bool ocrLine = false;  // each part prints an OCR line for SI12 references
  // The parts in the order they are checked (1 = top). Of several refusals
  // the first in this order is reported, on the OCR forms the last; a
  // purpose code's refusal comes before any other, an OCR reference's after.
  std::vector<int> checkOrder = {1};
  FormLauncher launcher;

  int parts() const { return layout().table().parts; }
  // A window shows a refusal of the OCR forms as a warning, of the QR forms
  // as an error.
  bool refusalIsWarning() const { return ocrLine; }
  FieldCheckOptions checkOptions() const { return {.symbol = symbols, .ocrReference = ocrLine}; }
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

// Which part of a sheet of the form a message names: OrderPart::Whole on the
// single forms, "zgornji", "srednji" or "spodnji del" on the others.
OrderPart PartOf(const SheetForm& form, int part);

// The caption of part `part` (1 = top) on a sheet of several forms
// ("Zgornji del"); empty on the single forms.
QString PartCaption(const SheetForm& form, int part);

// The one check of an order printed in part `part` of a sheet of the form:
// the field checks (Normalize.h, FieldChecks.h) with the form's rules, and
// whether each text stands whole in its box on paper (measured in the
// layout's font); a text cut at its box is a warning of its own beside any
// other about the field. The part comes back normalised, as it prints.
CheckedOrder CheckOrder(const SheetForm& form, const FormPart& part, int partNumber = 1);

}  // namespace nalogar
