#pragma once

#include "core/FormPart.h"
#include "core/PaymentOrder.h"

namespace nalogar::test {

// An order with every field filled, letters outside ASCII, a deadline to
// print and the urgent mark: what most print tests start from. Its accounts
// and SI12 reference carry right check digits, so no field check warns.
PaymentOrder FullOrder();

// FullOrder as an OCR window holds it: an own account picked from the list,
// an SI12 reference, the BIC, a payment date to print and "Izjava".
FormPart FullOcrPart();

// FullOcrPart with the OCR line's worked example: SI12 12345, the account
// "012340123456789 (Moje podjetje)" (neither with a right check digit).
FormPart WorkedOcrExample();

}  // namespace nalogar::test
