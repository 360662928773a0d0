/*
 * Moves payer and own-account rows into and out of a payment order, fits a payer to the register's
 * column sizes, and checks a payer by running it through the order check. ApplyPayer and
 * PayerFromOrder mirror each other field by field. CheckPayer relies on that pairing: it applies
 * the payer to a blank undated order, lets CheckOrderFields normalise and judge it, then reads the
 * payer back out of the checked order. FitPayerColumns judges the codes before it cuts any text.
 */
#include "core/RegisterEntries.h"

#include "core/FieldChecks.h"

namespace nalogar {

void ApplyPayer(const PayerEntry& payer, PaymentOrder& order, PayerAmount amount) {
  order.placnik.iban = payer.iban;
  order.placnik.naziv = payer.naziv;
  order.placnik.naslov = payer.naslov;
  order.placnik.kraj = payer.kraj;
  order.kodanamena = payer.kodanamena;
  order.namen = payer.namen;
  order.prejemnik.ref1 = payer.ref1;
  order.prejemnik.ref2 = payer.ref2;
  // With PayerAmount::Leave the order keeps the amount it already had.
  if (amount == PayerAmount::Take) order.znesek = payer.znesek;
}

void ApplyAccount(const AccountEntry& account, PaymentOrder& order) {
  order.prejemnik.iban = account.iban;
  order.prejemnik.naziv = account.naziv;
  order.prejemnik.naslov = account.naslov;
  order.prejemnik.kraj = account.kraj;
}

PayerEntry PayerFromOrder(const PaymentOrder& order, PayerAmount amount) {
  PayerEntry payer;
  payer.iban = order.placnik.iban;
  payer.naziv = order.placnik.naziv;
  payer.naslov = order.placnik.naslov;
  payer.kraj = order.placnik.kraj;
  // Anything after the code is dropped: a field holding "OTHR extra" gives the row "OTHR".
  payer.kodanamena = order.kodanamena.left(4);
  payer.namen = order.namen;
  payer.ref1 = order.prejemnik.ref1;
  payer.ref2 = order.prejemnik.ref2;
  // hasZnesek is set only here, so with Leave the row keeps a default amount and hasZnesek stays
  // false.
  if (amount == PayerAmount::Take) {
    payer.znesek = order.znesek;
    payer.hasZnesek = true;
  }
  return payer;
}

PayerColumnFit FitPayerColumns(const PayerEntry& payer) {
  PayerColumnFit fit{payer, {}, {}};
  struct Code {
    const QString& text;
    const char16_t* title;
    int column;
  };
  for (const Code& code : {Code{payer.kodanamena, u"Koda namena", kPayerCodeColumn},
                           Code{payer.ref1, u"Koda ref", kPayerCodeColumn},
                           Code{payer.ref2, u"Referenca", kPayerReferenceColumn}}) {
    // The function returns at the first code that is too long, before any text is cut, so a
    // refused fit carries the payer unchanged and an empty cut list. For example, a 31-character
    // ref2 exceeds kPayerReferenceColumn (30), and a 5-character ref1 exceeds the 4 it shares with
    // kodanamena.
    if (code.text.size() > code.column) {
      fit.refusal = QStringLiteral(u"%1 je daljša od %2 znakov.")
                        .arg(QString::fromUtf16(code.title))
                        .arg(code.column);
      return fit;
    }
  }
  struct Text {
    QString& text;
    const char16_t* title;
  };
  for (const Text& field : {Text{fit.payer.naziv, u"Naziv"}, Text{fit.payer.naslov, u"Naslov"},
                            Text{fit.payer.kraj, u"Kraj"}, Text{fit.payer.namen, u"Namen"}}) {
    if (field.text.size() <= kPayerTextColumn) continue;
    // A 52-unit name becomes 50 units. If unit 50 is the first half of a pair, it is dropped and
    // 49 remain.
    field.text.truncate(kPayerTextColumn);
    // A letter outside the basic plane is two units: never keep half of one.
    if (field.text.back().isHighSurrogate()) field.text.chop(1);
    // Titles are added in the loop's order: Naziv, Naslov, Kraj, Namen.
    fit.cut << QString::fromUtf16(field.title);
  }
  return fit;
}

CheckedPayer CheckPayer(const PayerEntry& payer) {
  // The check reads no dates, and asking the clock (the time zone file) for
  // today costs more than the rest of a payer's check: an import of a large
  // file checks hundreds of thousands.
  static const PaymentOrder kUndated = [] {
    PaymentOrder order;
    order.rok = QDate();
    return order;
  }();
  PaymentOrder order = kUndated;
  ApplyPayer(payer, order);
  // The symbol, OCR-reference and purpose-code checks are off. Only the payer's own field contents
  // can refuse.
  const CheckedOrder checked =
      CheckOrderFields(FormPart(std::move(order), QDate()),
                       {.symbol = false, .ocrReference = false, .purposeCode = false});
  if (const FieldFinding* refusal = checked.refusal())
    return {payer, FieldFindingLines({*refusal}).join(QString())};
  // The normalised fields come from the checked order. id and hasZnesek are restored because the
  // order does not carry them. The purpose code is restored as given, because PayerFromOrder would
  // cut it to four characters.
  PayerEntry normalised = PayerFromOrder(checked.part.order);
  normalised.id = payer.id;
  normalised.hasZnesek = payer.hasZnesek;
  normalised.kodanamena = payer.kodanamena;
  return {normalised, {}};
}

}  // namespace nalogar
