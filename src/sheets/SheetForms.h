#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/FieldChecks.h"
#include "core/PurposeCodes.h"
#include "sheets/FormWindow.h"
#include "sheets/PrintSettings.h"
#include "sheets/SheetLayout.h"

namespace nalogar {

// The main window's two groups of form buttons.
enum class LauncherGroup { Qr, Ocr };

// How the main window offers a form: a button with a picture of the sheet in
// its group, and an item of the start-up list.
struct FormLauncher {
  const char* button = "";  // "sbQr3"
  const char16_t* caption = u"";
  LauncherGroup group = LauncherGroup::Qr;
  int row = 0;  // its place in its group
  int column = 0;
  int thirds = 0;  // the thirds of the sheet its forms fill: 1 top, 2 middle, 4 bottom
  // Its value of "Odpri", the form opened at start (1 and on). A stored
  // value names its form whatever the order of the table.
  int startValue = 0;
  const char16_t* startCaption = u"";  // "QR trojni"
};

// How the batch window offers a form: its item of "Tip položnice" and the
// word the question names it by ("na položnico tipa enojni QR").
struct BatchOffer {
  const char* button = "";  // "rbEnojni"
  const char16_t* caption = u"";
  const char16_t* typeWord = u"";
};

// One printed form of the program, the one entry that owns it: its layout
// table (with the blank form behind it), what its print settings hold,
// whether its parts carry UPN QR symbols or an OCR line, how a sheet of it
// is checked, how its entry window looks, how the main window and the batch
// offer it, and its name in the export command. A new form is its layout
// table, its blank form's picture and one more entry.
struct SheetForm {
  QString name;   // as the export command names it: "qr1"
  QString title;  // what it is, as the export command's help says it
  const CheckedLayout& (*layout)() = nullptr;
  bool symbols = false;  // each part carries a UPN QR symbol
  bool ocrLine = false;  // each part prints an OCR line for SI12 references
  // The parts in the order they are checked (1 = top). Of several refusals
  // the first in this order is reported, on the OCR forms the last; a
  // purpose code's refusal comes before any other, an OCR reference's after.
  std::vector<int> checkOrder = {1};
  PrintSettingsSpec settings;
  FormLauncher launcher;
  FormWindowDesign window;
  std::optional<BatchOffer> batch = std::nullopt;  // none: the batch does not print it

  int parts() const { return layout().table().parts; }
  // Whether its sheets have a blank form drawn behind them on the screen.
  bool hasBlankForm() const { return !layout().table().background.isEmpty(); }
  // Whether a sheet of it prints a letter above the form, and the payer's
  // address for a window envelope.
  bool printsLetter() const;
  bool printsEnvelope() const;
  // A window shows a refusal of the OCR forms as a warning, of the QR forms
  // as an error.
  bool refusalIsWarning() const { return ocrLine; }
  FieldCheckOptions checkOptions() const { return {.symbol = symbols, .ocrReference = ocrLine}; }
};

// Every form, in the order the export command lists them.
const std::vector<const SheetForm*>& SheetForms();
const SheetForm* FindSheetForm(const QString& name);
// A form of the table by its name; asking for one that is not there is a
// fault of the caller (std::logic_error).
const SheetForm& Form(const QString& name);
// The forms that keep their print settings under the same key group as
// `form` (the single OCR form at the top and at the bottom), `form` first.
std::vector<const SheetForm*> FormsSharingSettings(const SheetForm& form);

// Adds a form to the table for the life of the object (a test's own form).
class ScopedSheetForm {
 public:
  explicit ScopedSheetForm(const SheetForm& form);
  ~ScopedSheetForm();
  ScopedSheetForm(const ScopedSheetForm&) = delete;
  ScopedSheetForm& operator=(const ScopedSheetForm&) = delete;

 private:
  const SheetForm* m_form;
};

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
