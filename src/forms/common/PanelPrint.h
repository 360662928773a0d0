#pragma once

#include <optional>
#include <vector>

#include "shell/PrintAction.h"

namespace nalogar {

class OrderPanel;

// One order part of an entry window as "Tiskaj!" takes it: its panel, the
// form on the sheet it prints in (1 = top) and whether it is to be printed.
struct PanelPart {
  const OrderPanel* panel = nullptr;
  int form = 1;
  bool print = true;
};

// "Tiskaj!" of every entry window. An amount a printed part's field cannot
// read is refused, never printed as another one; no part to print is said;
// a part not to be printed is held, checked all the same for its purpose
// code (the user may have meant to print it). The rest is PrintSheets: the
// one check, the question about its warnings, the output job. `page` brings
// what the sheet prints besides its parts (the single QR form's envelope
// address and letter). `printed` as for PrintSheets.
std::optional<PrintProblem> PrintPanels(const SheetForm& form, const std::vector<PanelPart>& parts,
                                        SheetOrders page = {}, bool* printed = nullptr);

}  // namespace nalogar
