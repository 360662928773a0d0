#pragma once

#include <QString>

namespace nalogar {

// The resource path of a blank form's picture compiled into this library
// (":/sheets/iQr1Form.svg"); registers the pictures on first use.
QString SheetPicture(const char* file);

}  // namespace nalogar
