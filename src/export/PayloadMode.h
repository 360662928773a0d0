#pragma once

#include "export/ExportArguments.h"

namespace nalogar {

// --payload --orders FILE.json: the UPN QR payload bytes of every order, one
// after the other, exactly as they go into the symbol.
int RunPayloadMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err);

}  // namespace nalogar
