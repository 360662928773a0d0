#pragma once

#include "sheets/SheetLayout.h"

namespace nalogar {

// The triple QR sheet ("A4 trojni UPN s QR kodo"): three forms one above the
// other on a band over the whole page, each with its own symbol. The parts
// are alike but not a rigid copy: positions, a few widths and one font size
// differ from part to part, as the pre-printed sheet has them.
const CheckedLayout& TAiQr3();

}  // namespace nalogar
