#pragma once

#include "forms/common/EntryWindow.h"

// The parts the double and triple OCR windows share.
namespace nalogar::ocrparts {

EntryPartDesign Upper();
EntryPartDesign Lower();  // its controls end in "2"

}  // namespace nalogar::ocrparts
