#pragma once

#include <QString>

#include "batch/BatchOptions.h"

namespace nalogar {

// "plačnika" for 1 and 2, "plačnike" for 3 and 4, "plačnikov" for more.
QString PayerWord(int count);

// The question asked before a run of `count` marked payers; its lines end
// in CR LF.
QString ConfirmationText(int count, const BatchOptions& options);

}  // namespace nalogar
