#pragma once

#include <QDate>
#include <QString>

#include "core/PaymentOrder.h"

namespace nalogar {

// One order as a part of a printed sheet holds it: the order record, plus
// what only the OCR forms print. On the OCR forms `order.prejemnik.iban` is
// the recipient account's text as the window holds it ("012340123456789" or
// "012340123456789 (Moje podjetje)").
struct FormPart {
  FormPart() = default;
  explicit FormPart(PaymentOrder o) : order(std::move(o)) {}
  FormPart(PaymentOrder o, QDate date) : order(std::move(o)), datum(date) {}

  PaymentOrder order;
  QString bic;
  QDate datum = QDate::currentDate();  // payment date
  bool tiskajDatum = false;
  bool izjava = false;

  friend bool operator==(const FormPart&, const FormPart&) = default;
};

}  // namespace nalogar
