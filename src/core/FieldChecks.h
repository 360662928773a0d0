#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "core/FieldTable.h"
#include "core/FormPart.h"
#include "core/PurposeCodes.h"

// The one check of an order, for every path that prints one (the windows,
// the batch, the export command) and for the payers a CSV file brings: what
// refuses an order (it is not printed) and what only warns (a wrong check
// digit, letters the UPN QR symbol cannot carry; the user may print anyway).
// The order is normalised first (Normalize.h) and printed as normalised.
namespace nalogar {

// How a refusal names its part on a sheet of several forms: the purpose
// code's and the OCR reference's messages have their own wording.
enum class PartNaming { Prefix, PurposeCode, OcrReference };

struct FieldFinding {
  CheckedField field;
  QString message;
  bool refuses = false;
  PartNaming naming = PartNaming::Prefix;

  friend bool operator==(const FieldFinding&, const FieldFinding&) = default;
};

struct FieldCheckOptions {
  // The order goes into a UPN QR symbol, which carries only the letters of
  // ISO-8859-2, at most 411 bytes and a reference of 26 characters.
  bool symbol = true;
  // The form prints an OCR line for SI12 references, which must be digits.
  bool ocrReference = false;
  // The purpose code is checked (a payer imported from a file keeps any).
  bool purposeCode = true;
};

// An order part after the check: normalised, as it prints, and what the
// check found, at most one finding per field (a refusal before a warning),
// in the order of the fields.
struct CheckedOrder {
  FormPart part;
  std::vector<FieldFinding> findings;

  bool refused() const;
  // The first refusal; nullptr when there is none.
  const FieldFinding* refusal() const;
  std::vector<FieldFinding> warnings() const;
};

CheckedOrder CheckOrderFields(const FormPart& part, FieldCheckOptions options = {});
inline CheckedOrder CheckOrderFields(const PaymentOrder& order, FieldCheckOptions options = {}) {
  return CheckOrderFields(FormPart(order), options);
}

// What the check finds in an account alone (the payer and own account
// dialogs): a refusal when it cannot be an account, a warning when its
// length or check digits are wrong; nothing for an empty one.
std::vector<FieldFinding> CheckAccount(const QString& account, CheckedField field);

// What is wrong with an own account, which must be a whole, valid account
// to be saved; empty when it may be saved.
QString OwnAccountProblem(const QString& account);

// The finding's message as a window shows it for part `part` of a sheet of
// several forms: "Zgornji del: …", "Napačna koda namena (zgornji del), …",
// "… (Zgornji del)"; the message alone for OrderPart::Whole.
QString FindingText(const FieldFinding& finding, OrderPart part);

// One line per finding: "IBAN prejemnika: <message>".
QStringList FieldFindingLines(const std::vector<FieldFinding>& findings);

}  // namespace nalogar
