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

// Calls visit(name, text) for every text field of the order, with the names
// a script or a message uses for them ("placnik.naziv", "namen").
template <typename Order, typename Visit>
void ForEachTextField(Order& order, Visit visit) {
  for (auto* party : {&order.placnik, &order.prejemnik}) {
    const bool payer = party == &order.placnik;
    visit(payer ? "placnik.iban" : "prejemnik.iban", party->iban);
    visit(payer ? "placnik.ref1" : "prejemnik.ref1", party->ref1);
    visit(payer ? "placnik.ref2" : "prejemnik.ref2", party->ref2);
    visit(payer ? "placnik.naziv" : "prejemnik.naziv", party->naziv);
    visit(payer ? "placnik.naslov" : "prejemnik.naslov", party->naslov);
    visit(payer ? "placnik.kraj" : "prejemnik.kraj", party->kraj);
  }
  visit("kodanamena", order.kodanamena);
  visit("namen", order.namen);
}

// Line breaks, tabs and the other control characters: a field of the sheet
// and of the QR payload is one line, and a line break would start another.
bool IsControlCharacter(QChar c);
bool HasControlCharacter(const QString& text);

// The text with every control character as a blank.
QString BlankControlCharacters(const QString& text);

// The order with every control character of its text fields as a blank.
PaymentOrder WithoutControlCharacters(PaymentOrder order);

}  // namespace nalogar
