#pragma once

#include "sheets/SheetLayout.h"

namespace nalogar {

// The triple OCR sheet ("A4 trojni UPN z OCR"): three forms, each a third of
// the sheet high.
const CheckedLayout& TAiOcr3();

}  // namespace nalogar
