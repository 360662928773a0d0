#pragma once

#include "export/ExportArguments.h"

class QIODevice;

namespace nalogar {

// --form NAME --orders FILE.json --out FILE.pdf [--background]: the orders
// on sheets of the named form (consecutive orders fill the parts of each
// sheet from the top; a null entry leaves its part blank), filled and moved
// exactly as the entry window prints them, with the form's print settings
// of the store. With --background the blank form is drawn behind, as in the
// preview. Every order is checked first: a refused order, like any failure,
// leaves no file and an existing one as it was.
int RunFormMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err);

}  // namespace nalogar
