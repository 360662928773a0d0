#pragma once

#include "core/PaymentOrder.h"
#include "sheets/FormPart.h"

namespace nalogar::test {

// An order with every field filled, letters outside ASCII, a deadline to
// print and the urgent mark: what most print tests start from.
PaymentOrder FullOrder();

// FullOrder as an OCR window holds it: an own account picked from the list,
// an SI12 reference, the BIC, a payment date to print and "Izjava".
FormPart FullOcrPart();

}  // namespace nalogar::test
