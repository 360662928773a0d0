#pragma once

#include <optional>
#include <vector>

#include "shell/PrintAction.h"

namespace nalogar {

// One order part of an entry window as "Tiskaj!" takes it: the order as its
// controls hold it, the part of the sheet it prints in (1 = top), whether it
// is to be printed, and why its amount field's text cannot be read (empty
// when it can).
struct WindowPart {
  FormPart order = {};
  int part = 1;
  bool print = true;
  QString amountProblem = {};
};

// "Tiskaj!" of every entry window. An amount a printed part's field cannot
// read is refused, never printed as another one; no part to print is said;
// a part not to be printed is held, checked all the same for its purpose
// code (the user may have meant to print it). The rest is PrintSheets: the
// one check, the question about its warnings, the output job. `page` brings
// what the sheet prints besides its parts (the envelope address and the
// letter). `printed` as for PrintSheets.
std::optional<PrintProblem> PrintWindowParts(const SheetForm& form,
                                             const std::vector<WindowPart>& parts,
                                             SheetOrders page = {}, bool* printed = nullptr);

}  // namespace nalogar
