#pragma once

#include "forms/ocr/OcrWindow.h"

// The parts the double and triple OCR windows share.
namespace nalogar::ocrparts {

OcrPartSpec Upper();
OcrPartSpec Lower();  // its controls end in "2"

}  // namespace nalogar::ocrparts
