#pragma once

#include <utility>
#include <vector>

#include "core/FieldChecks.h"

// How a form's entry window looks, as data: its parts in tabs, their print
// switches, the buttons that copy one part onto another, and the values it
// remembers. The entry window (forms/common/EntryWindow) is built from this
// and from what the form prints; nothing here needs a widget.
namespace nalogar {

// One order part of the window: its tab, its controls' names and the part of
// the sheet it prints in.
struct WindowPartDesign {
  const char* tab = nullptr;           // "tab1"; none where the window has one part
  const char16_t* caption = u"";       // the tab's: "Zgornji del"
  const char* suffix = "";             // of the controls' names: "", "2", "3"
  int part = 1;                        // the part of the sheet, 1 = top
  const char* printBox = nullptr;      // "cTiskaj1": whether the part prints; none: always
  const char16_t* printCaption = u"";  // "zgornji del"
  const char16_t* printHint = u"";
  const char16_t* recipientModel = u"";  // the recipient's reference model a new window starts with
  // Fields whose controls do not follow the rule "base name and suffix".
  std::vector<std::pair<CheckedField, const char*>> names = {};
};

// A button on one part's panel that copies that part onto another
// ("Kopiraj v spodnji del").
struct WindowCopyDesign {
  const char* button;
  const char16_t* caption;
  int from;  // parts, by their place in FormWindowDesign::parts
  int to;
  const char16_t* hint = u"";
};

// A property of a control the window remembers between openings.
struct RememberedControl {
  const char* control;   // "cPolog"
  const char* property;  // "checked"
};

struct FormWindowDesign {
  const char* name = "";  // "AQr1": the window, and the section of its stored values
  const char16_t* title = u"";
  std::vector<WindowPartDesign> parts = {WindowPartDesign{}};  // in the order of the tabs
  std::vector<WindowCopyDesign> copies = {};
  bool copiesOnRecipient = false;  // the copy buttons stand on the recipient's panel
  const char* tabsName = "pcOCR";  // the tabs, where there are several parts
  bool boldTabs = true;
  int visibleCodes = 20;  // purpose codes the list shows at a time
  std::vector<RememberedControl> remembered = {};
};

}  // namespace nalogar
