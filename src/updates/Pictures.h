#pragma once

#include <QPixmap>

namespace nalogar {

// The program's emblem: a payment order with its QR symbol, side by side pixels.
QPixmap DrawEmblem(int side);
// The maker's logo: a "V" mark and the name.
QPixmap DrawMakerLogo(int width, int height);

}  // namespace nalogar
