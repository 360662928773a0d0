#pragma once

class QDialog;

namespace nalogar {

// A dialog closes on Esc and throws away what was typed into it. Once the
// user has typed, picked or chosen anything into a window's text fields (any
// of them differs from how the window was shown), Esc leaves that window
// open; its close box and its own buttons still close it.
void KeepTypedWorkOnEscape(QDialog* window);

}  // namespace nalogar
