#pragma once

class QDialog;

namespace nalogar {

// A dialog closes on Esc and throws away what was typed into it. Once the
// user has typed, picked or chosen anything into a window's text fields (any
// of them differs from how the window was shown), Esc leaves that window
// open; its close box and its own buttons still close it.
void KeepTypedWorkOnEscape(QDialog* window);

// An entry window: Esc and the close box alike close it at once while
// nothing is typed, or nothing since the last print; otherwise they ask
// whether to close it and lose what was typed, and "Ne" leaves it open as it
// is. A window's own ways of closing (reject(), accept()) do not ask.
void AskBeforeLosingTypedWork(QDialog* window);
// What the window's fields hold now has been printed: closing asks no more
// until they change again.
void TypedWorkPrinted(QDialog* window);

}  // namespace nalogar
