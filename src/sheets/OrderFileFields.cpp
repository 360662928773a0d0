#include "sheets/OrderFileFields.h"

#include <algorithm>
#include <iterator>

namespace nalogar {

namespace {

using F = CheckedField;
using R = FileFieldReach;
using E = OrderFileEntry;

// Typed places of an entry's values.
template <QString OrderParty::*Member>
QString& Payer(E& e) {
  return e.part.order.placnik.*Member;
}
template <QString OrderParty::*Member>
QString& Recipient(E& e) {
  return e.part.order.prejemnik.*Member;
}
using Text = QString& (*)(E&);
using Flag = bool& (*)(E&);
using Date = QDate& (*)(E&);
using Amount = Money& (*)(E&);

const std::vector<OrderFileField>& Table() {
  static const std::vector<OrderFileField> fields = {
      {F::PayerIban, nullptr, R::EveryForm, Text(&Payer<&OrderParty::iban>)},
      {F::PayerModel, nullptr, R::EveryForm, Text(&Payer<&OrderParty::ref1>)},
      {F::PayerReference, nullptr, R::EveryForm, Text(&Payer<&OrderParty::ref2>)},
      {F::PayerNaziv, nullptr, R::EveryForm, Text(&Payer<&OrderParty::naziv>)},
      {F::PayerUlica, nullptr, R::EveryForm, Text(&Payer<&OrderParty::naslov>)},
      {F::PayerKraj, nullptr, R::EveryForm, Text(&Payer<&OrderParty::kraj>)},
      {F::RecipientIban, nullptr, R::EveryForm, Text(&Recipient<&OrderParty::iban>)},
      {F::RecipientModel, nullptr, R::EveryForm, Text(&Recipient<&OrderParty::ref1>)},
      {F::RecipientReference, nullptr, R::EveryForm, Text(&Recipient<&OrderParty::ref2>)},
      {F::RecipientNaziv, nullptr, R::EveryForm, Text(&Recipient<&OrderParty::naziv>)},
      {F::RecipientUlica, nullptr, R::EveryForm, Text(&Recipient<&OrderParty::naslov>)},
      {F::RecipientKraj, nullptr, R::EveryForm, Text(&Recipient<&OrderParty::kraj>)},
      {F::Znesek, nullptr, R::EveryForm,
       Amount([](E& e) -> Money& { return e.part.order.znesek; })},
      {F::Koda, nullptr, R::EveryForm,
       Text([](E& e) -> QString& { return e.part.order.kodanamena; })},
      {F::Namen, nullptr, R::EveryForm, Text([](E& e) -> QString& { return e.part.order.namen; })},
      {std::nullopt, "rok", R::EveryForm, Date([](E& e) -> QDate& { return e.part.order.rok; })},
      {std::nullopt, "tiskajRok", R::EveryForm,
       Flag([](E& e) -> bool& { return e.part.order.tiskajRok; })},
      {std::nullopt, "polog", R::EveryForm, Flag([](E& e) -> bool& { return e.part.order.polog; })},
      {std::nullopt, "dvig", R::EveryForm, Flag([](E& e) -> bool& { return e.part.order.dvig; })},
      {std::nullopt, "nujno", R::EveryForm, Flag([](E& e) -> bool& { return e.part.order.nujno; })},
      {F::Bic,
       nullptr,
       R::SomeForms,
       Text([](E& e) -> QString& { return e.part.bic; }),
       {Field::Bic, Field::AccountAndBic}},
      {std::nullopt,
       "izjava",
       R::SomeForms,
       Flag([](E& e) -> bool& { return e.part.izjava; }),
       {Field::Izjava}},
      {std::nullopt,
       "tiskajNaslov",
       R::SomeForms,
       Flag([](E& e) -> bool& { return e.tiskajNaslov; }),
       {Field::EnvelopeNaziv}},
      {std::nullopt,
       "rtf",
       R::SomeForms,
       Text([](E& e) -> QString& { return e.rtf; }),
       {Field::Letter}},
      {std::nullopt, "datum", R::PaymentDate, Date([](E& e) -> QDate& { return e.part.datum; })},
      {std::nullopt, "tiskajDatum", R::PaymentDate,
       Flag([](E& e) -> bool& { return e.part.tiskajDatum; })},
  };
  return fields;
}

}  // namespace

QString OrderFileField::name() const {
  return checked ? FieldKey(*checked) : QString::fromLatin1(key);
}

QString OrderFileField::object() const {
  const QString whole = name();
  const qsizetype dot = whole.indexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : whole.left(dot);
}

QString OrderFileField::member() const {
  const QString whole = name();
  return whole.mid(whole.indexOf(QLatin1Char('.')) + 1);
}

std::span<const OrderFileField> OrderFileFields() { return Table(); }

QStringList OrderFileNames(FileFieldReach reach) {
  QStringList names;
  for (const OrderFileField& field : Table()) {
    if (field.reach != reach) continue;
    const QString top = field.object().isEmpty() ? field.name() : field.object();
    if (!names.contains(top)) names << top;
  }
  return names;
}

QStringList OrderFileMembers(const QString& object) {
  QStringList members;
  for (const OrderFileField& field : Table())
    if (field.object() == object) members << field.member();
  return members;
}

QStringList UnprintedFields(const std::vector<ItemSpec>& layout) {
  QStringList unprinted;
  for (const OrderFileField& field : Table()) {
    if (field.reach != FileFieldReach::SomeForms) continue;
    const bool printed = std::any_of(layout.begin(), layout.end(), [&](const ItemSpec& item) {
      return std::find(field.printedBy.begin(), field.printedBy.end(), item.field) !=
             field.printedBy.end();
    });
    if (!printed) unprinted << field.name();
  }
  return unprinted;
}

}  // namespace nalogar
