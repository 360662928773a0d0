#pragma once

#include "core/PaymentOrder.h"

namespace nalogar::test {

// An order with every field filled, letters outside ASCII, a deadline to
// print and the urgent mark: what most print tests start from.
PaymentOrder FullOrder();

}  // namespace nalogar::test
