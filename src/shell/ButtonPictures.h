#pragma once

#include <QPixmap>

namespace nalogar {

// Where the forms sit on an A4 sheet, from the top: each bit is one third.
enum SheetThird { kTop = 1, kMiddle = 2, kBottom = 4 };

// A small picture of a sheet with forms in the given thirds, each with a QR
// symbol or an OCR line, for the main window's buttons.
QPixmap SheetPicture(int thirds, bool qr);

// The maker's logo.
QPixmap MakerLogo();

}  // namespace nalogar
