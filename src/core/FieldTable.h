#pragma once

#include <QString>

#include <cstddef>
#include <span>

// The one table of an order's fields: each field an order check or a
// message can name is named here once, by its check name (the enum value),
// its name in messages, its key in an orders file and the base names of the
// entry windows' controls that hold it.
namespace nalogar {

// The fields a finding can concern, in the order of the forms.
enum class CheckedField {
  PayerIban,
  PayerModel,      // ref1 of the payer
  PayerReference,  // ref2 of the payer
  PayerNaziv,
  PayerUlica,
  PayerKraj,
  Znesek,
  Koda,
  Namen,
  RecipientIban,
  RecipientModel,
  RecipientReference,
  RecipientNaziv,
  RecipientUlica,
  RecipientKraj,
  Bic,
};

inline constexpr std::size_t kFieldCount = std::size_t(CheckedField::Bic) + 1;

struct FieldNames {
  CheckedField field;
  const char16_t* label;   // in messages: "IBAN prejemnika"
  const char* key;         // in an orders file and a script's messages: "prejemnik.iban"
  const char* qrControl;   // its control in the QR forms' windows, before the part's
                           // suffix: "ePrIBAN"; nullptr where they have none
  const char* ocrControl;  // in the OCR forms' windows: "cbIBAN"
};

// Every field, in the order of CheckedField.
std::span<const FieldNames> FieldTable();
const FieldNames& NamesOf(CheckedField field);

// The field's name as a message gives it: "IBAN prejemnika".
QString FieldLabel(CheckedField field);

// The field's name in an orders file and a script's messages:
// "prejemnik.iban", "namen".
QString FieldKey(CheckedField field);

}  // namespace nalogar
