#pragma once

#include <QDate>
#include <QString>

#include "core/Money.h"

namespace nalogar {

// One side of an order. `iban` holds the 15 digits after "SI56".
struct OrderParty {
  QString iban;
  QString ref1;
  QString ref2;
  QString naziv;
  QString naslov;
  QString kraj;

  friend bool operator==(const OrderParty&, const OrderParty&) = default;
};

// One UPN payment order as every form holds it.
struct PaymentOrder {
  OrderParty placnik;
  OrderParty prejemnik;
  Money znesek;
  QString kodanamena = QStringLiteral(u"PRCP - Plačilo izdatka");
  QString namen;
  QDate rok = QDate::currentDate();
  bool tiskajRok = false;
  bool polog = true;
  bool dvig = false;
  bool nujno = false;

  friend bool operator==(const PaymentOrder&, const PaymentOrder&) = default;
};

}  // namespace nalogar
