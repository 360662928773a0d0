#pragma once

#include "sheets/SheetLayout.h"

namespace nalogar {

// The single OCR sheet ("A4 enojni UPN z OCR"): one form 102 mm high at the
// top of the sheet or, with a top margin of 195.0 mm, at its bottom.
const CheckedLayout& TAiOcr1(bool zgornji);

}  // namespace nalogar
