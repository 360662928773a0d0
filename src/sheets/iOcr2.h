#pragma once

#include "sheets/SheetLayout.h"

namespace nalogar {

// The double OCR sheet ("A4 dvojni UPN z OCR"): two forms, the upper one
// from 24.0 mm, the lower one about 148 mm below it.
const CheckedLayout& TAiOcr2();

}  // namespace nalogar
