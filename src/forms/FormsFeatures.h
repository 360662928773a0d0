#pragma once

namespace nalogar {

// Tells the main window how to open this folder's windows.
void RegisterFormsFeatures();

}  // namespace nalogar
