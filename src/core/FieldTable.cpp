/*
 * Holds, for each CheckedField, its message label, its orders-file key and its control base names
 * in the QR and OCR entry windows. The table is indexed directly by the enum value, and a
 * compile-time check keeps its rows in enum order. FieldLabel and FieldKey convert the stored
 * literals to QString.
 */
#include "core/FieldTable.h"

#include <iterator>

namespace nalogar {

namespace {

using F = CheckedField;

// The model and number of one side share a label, so messages name both as one reference. Only the
// recipient account has a different OCR control, and BIC has no QR control.
constexpr FieldNames kFields[] = {
    // field, label, key, QR control, OCR control
    {F::PayerIban, u"IBAN plačnika", "placnik.iban", "ePIBAN", "ePIBAN"},
    {F::PayerModel, u"Referenca plačnika", "placnik.ref1", "ePRef1", "ePRef1"},
    {F::PayerReference, u"Referenca plačnika", "placnik.ref2", "ePRef2", "ePRef2"},
    {F::PayerNaziv, u"Naziv plačnika", "placnik.naziv", "ePNaziv", "ePNaziv"},
    {F::PayerUlica, u"Ulica plačnika", "placnik.naslov", "ePUlica", "ePUlica"},
    {F::PayerKraj, u"Kraj plačnika", "placnik.kraj", "ePKraj", "ePKraj"},
    {F::Znesek, u"Znesek", "znesek", "veZnesek", "veZnesek"},
    {F::Koda, u"Koda namena", "kodanamena", "cbPKoda", "cbPKoda"},
    {F::Namen, u"Namen plačila", "namen", "ePNamen", "ePNamen"},
    {F::RecipientIban, u"IBAN prejemnika", "prejemnik.iban", "ePrIBAN", "cbIBAN"},
    {F::RecipientModel, u"Referenca prejemnika", "prejemnik.ref1", "ePrRef1", "ePrRef1"},
    {F::RecipientReference, u"Referenca prejemnika", "prejemnik.ref2", "ePrRef2", "ePrRef2"},
    {F::RecipientNaziv, u"Naziv prejemnika", "prejemnik.naziv", "ePrNaziv", "ePrNaziv"},
    {F::RecipientUlica, u"Ulica prejemnika", "prejemnik.naslov", "ePrUlica", "ePrUlica"},
    {F::RecipientKraj, u"Kraj prejemnika", "prejemnik.kraj", "ePrKraj", "ePrKraj"},
    {F::Bic, u"BIC banke prejemnika", "bic", nullptr, "eBIC"},
};

// Each row's field must equal its index and the row count must equal kFieldCount. A new enum value
// without a row in its place then fails to compile.
constexpr bool InFieldOrder() {
  for (std::size_t i = 0; i < std::size(kFields); ++i)
    if (std::size_t(kFields[i].field) != i) return false;
  return std::size(kFields) == kFieldCount;
}
static_assert(InFieldOrder(), "one entry per field, in the order of CheckedField");

}  // namespace

std::span<const FieldNames> FieldTable() { return kFields; }

// Indexes without a search; InFieldOrder guarantees that row i describes field i.
const FieldNames& NamesOf(CheckedField field) { return kFields[std::size_t(field)]; }

QString FieldLabel(CheckedField field) { return QString::fromUtf16(NamesOf(field).label); }

// Latin-1 is enough because every key is plain ASCII.
QString FieldKey(CheckedField field) { return QString::fromLatin1(NamesOf(field).key); }

}  // namespace nalogar
