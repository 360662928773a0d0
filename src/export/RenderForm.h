#pragma once

#include "export/ExportArguments.h"

class QIODevice;

namespace nalogar {

// --form NAME --orders FILE.json --out FILE.pdf [--background]: the orders
// on sheets of the named form (consecutive orders fill the parts of each
// sheet from the top; a null entry leaves its part blank), filled as the
// entry window prints them. Without --background the sheets are moved by
// the form's print offsets of the store, for printing onto pre-printed
// paper; with it the blank form is drawn behind and nothing is moved: a
// complete order. A name ending in ".png" gives a picture per sheet. Every
// order is checked first: a refused order, like any failure, leaves no file
// and an existing one as it was; only a regular file is replaced, and never
// the orders file.
int RunFormMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err);

}  // namespace nalogar
