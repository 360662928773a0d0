#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "core/PaymentOrder.h"

// Checks that warn about an order's data without refusing it: a wrong check
// digit of an account or a reference (one mistyped or two swapped digits),
// and letters the UPN QR symbol cannot carry. The user may print anyway.
namespace nalogar {

// The fields a warning can concern, as the entry windows show them.
enum class CheckedField {
  PayerIban,
  PayerModel,      // ref1 of the payer
  PayerReference,  // ref2 of the payer
  PayerNaziv,
  PayerUlica,
  PayerKraj,
  Koda,
  Namen,
  RecipientIban,
  RecipientModel,
  RecipientReference,
  RecipientNaziv,
  RecipientUlica,
  RecipientKraj,
};

struct FieldWarning {
  CheckedField field;
  QString message;

  friend bool operator==(const FieldWarning&, const FieldWarning&) = default;
};

struct FieldCheckOptions {
  // Whether the order goes into a UPN QR symbol, which carries only the
  // letters of ISO-8859-2.
  bool symbolLetters = true;
};

// The warnings about one order, at most one per field, in the order of the
// fields above. The recipient's account may be the text of an OCR window's
// account list ("012340123456789 (Moje podjetje)"): its digits are checked.
std::vector<FieldWarning> CheckOrderFields(const PaymentOrder& order,
                                           FieldCheckOptions options = {});

// What the check of an account's digits ("SI56" and them must pass the IBAN
// check) finds; empty when it passes or the account is empty.
QString AccountWarning(const QString& account);

// The field's name as a message gives it: "IBAN prejemnika".
QString FieldLabel(CheckedField field);

// The field's name in an orders file and a script's messages:
// "prejemnik.iban", "namen".
QString FieldKey(CheckedField field);

// One line per warning: "IBAN prejemnika: <message>".
QStringList FieldWarningLines(const std::vector<FieldWarning>& warnings);

}  // namespace nalogar
