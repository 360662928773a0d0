#pragma once

#include <QTextDocument>

#include <memory>
#include <vector>

#include "core/FieldTable.h"
#include "core/FormPart.h"
#include "core/QrSymbol.h"
#include "sheets/PrintSettings.h"
#include "sheets/SheetLayout.h"

// Filling, switching off and moving the items of any layout, by its table.
namespace nalogar {

// What a sheet prints besides its orders.
struct FillOptions {
  bool envelope = false;  // the payer's address for a window envelope
  bool ocrLine = true;    // the OCR line for SI12 references
};

// The text a field shows for an order part, and whether it prints.
QString FieldText(Field field, const FormPart& part);
bool FieldShown(Field field, const FormPart& part, const FillOptions& options);

// A field's text built up one order field at a time: after each order
// field it prints, the text so far ("name", "name, street", "name, street,
// town" of an address line). One step for a field that prints one order
// field; none for a field that prints no text of the user's (a mark, a
// date, the OCR line, the page's own texts).
struct TextStep {
  CheckedField field;  // the order field the step adds
  QString piece;       // its text
  QString text;        // the field's text up to it
};
std::vector<TextStep> FieldTextSteps(Field field, const FormPart& part);

// Writes one order into the items of one part of the sheet; `symbol` goes
// into the part's symbol item (none on the OCR forms).
void FillPart(Sheet& sheet, int part, const FormPart& order, const report::ModuleMatrix* symbol,
              const FillOptions& options);

// Makes every item of a part print nothing (a part without an order). Items
// the layout keeps on a blank part (the triple QR sheet's web address) stay.
void SwitchOffPart(Sheet& sheet, int part);

// Moves every item by the settings: texts by the general and their part's
// offset, symbols by those and the QR offset, the envelope address by its own
// too; the blank form and the letter stay where they are.
void ApplyOffsets(Sheet& sheet, const PrintSettings& settings);

// Puts a letter into the sheet's letter item (if it has one), in the box
// the margins leave above the form.
void AttachLetter(Sheet& sheet, const std::shared_ptr<QTextDocument>& letter,
                  const LetterMargins& margins);

}  // namespace nalogar
