#pragma once

namespace nalogar {

// Tells the main window and the payers register how to open batch printing.
void RegisterBatchFeatures();

}  // namespace nalogar
