#pragma once

#include <QString>

#include "batch/BatchOptions.h"
#include "sheets/SheetForms.h"

namespace nalogar {

// Where on the sheet part `part` stands, as "pri … delu" says it: "zgornjem",
// "srednjem", "spodnjem".
QString PartPlace(const SheetForm& form, int part);
// The item of "Začni z:" that starts a run at a part: "srednjim delom".
QString StartCaption(OrderPart part);

// "plačnika" for 1 and 2, "plačnike" for 3 and 4, "plačnikov" for more.
QString PayerWord(int count);

// The question asked before a run of `count` marked payers; its lines end
// in CR LF.
QString ConfirmationText(int count, const BatchOptions& options);

}  // namespace nalogar
