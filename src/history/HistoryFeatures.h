#pragma once

namespace nalogar {

// Registers the print history's window with the main window.
void RegisterHistoryFeatures();

}  // namespace nalogar
