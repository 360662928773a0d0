#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "core/FieldTable.h"
#include "core/FormPart.h"
#include "sheets/SheetLayout.h"

// The fields of an order in an orders file (the export command's, the print
// history's), each named once: its key, where its value stands and which
// forms print it. The reader, the writer and the notes about names the file
// does not know all go by this table.
namespace nalogar {

// What one entry of an orders file holds: an order as a part of a sheet
// prints it, and what the single QR sheet prints above its form.
struct OrderFileEntry {
  FormPart part = DefaultPart();
  bool tiskajNaslov = false;  // the payer's address for a window envelope
  QString rtf;                // the path of a letter printed above the form

  // A new order's defaults, as an orders file leaves them: the OCR forms'
  // payment date printed, as their windows start.
  static FormPart DefaultPart() {
    FormPart part;
    part.tiskajDatum = true;
    return part;
  }
};

// Which forms print a field.
enum class FileFieldReach {
  EveryForm,    // the order record: every form prints it, or the payload carries it
  SomeForms,    // noted where it asks for something the chosen form does not print
  PaymentDate,  // the OCR forms' payment date: known, never noted
};

struct OrderFileField {
  // The field's key: a checked field's comes from the field table
  // ("prejemnik.iban"); the others are written here.
  std::optional<CheckedField> checked;
  const char* key;
  FileFieldReach reach;
  // Where its value stands in an entry, by its kind.
  std::variant<QString& (*)(OrderFileEntry&), bool& (*)(OrderFileEntry&),
               QDate& (*)(OrderFileEntry&), Money& (*)(OrderFileEntry&)>
      at;
  // For a field only some forms print: the layout items that print it.
  std::vector<Field> printedBy = {};

  QString name() const;
  // Its key's first part, and the name in the object of that part ("iban"
  // of "placnik.iban"); empty for a key of one part.
  QString object() const;
  QString member() const;
};

// Every field of an order in an orders file.
std::span<const OrderFileField> OrderFileFields();

// The names an order object may hold at its top, and within `object` (the
// payer's or the recipient's).
QStringList OrderFileNames(FileFieldReach reach);
QStringList OrderFileMembers(const QString& object);

// The fields of `reach` that the form has no layout item for.
QStringList UnprintedFields(const std::vector<ItemSpec>& layout);

}  // namespace nalogar
