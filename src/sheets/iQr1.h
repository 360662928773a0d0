#pragma once

#include "sheets/SheetLayout.h"

namespace nalogar {

// The single QR sheet ("A4 enojni UPN s QR kodo spodaj"): the form's items
// on a band 198 mm below the top of the sheet, and above it the attached
// letter and the envelope address.
const CheckedLayout& TAiQr1();

}  // namespace nalogar
