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
  payer.kodanamena = order.kodanamena.left(4);
  payer.namen = order.namen;
  payer.ref1 = order.prejemnik.ref1;
  payer.ref2 = order.prejemnik.ref2;
  if (amount == PayerAmount::Take) {
    payer.znesek = order.znesek;
    payer.hasZnesek = true;
  }
  return payer;
}

CheckedPayer CheckPayer(const PayerEntry& payer) {
  PaymentOrder order;
  ApplyPayer(payer, order);
  const CheckedOrder checked =
      CheckOrderFields(order, {.symbol = false, .ocrReference = false, .purposeCode = false});
  if (const FieldFinding* refusal = checked.refusal())
    return {payer, FieldFindingLines({*refusal}).join(QString())};
  PayerEntry normalised = PayerFromOrder(checked.part.order);
  normalised.id = payer.id;
  normalised.hasZnesek = payer.hasZnesek;
  normalised.kodanamena = payer.kodanamena;
  return {normalised, {}};
}

}  // namespace nalogar
