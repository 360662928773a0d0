#pragma once

#include <QImage>

#include "core/QrSymbol.h"

namespace nalogar {

// A picture of the symbol where a picture is wanted (the screen, tests):
// black modules of modulePixels square pixels on white, with quietZoneModules
// light modules around. Print layouts draw the matrix as vector squares.
QImage MakeQrImage(const QrMatrix& matrix, int modulePixels = 4, int quietZoneModules = 0);

}  // namespace nalogar
