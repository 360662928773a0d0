#pragma once

namespace nalogar {

// Copies the settings of the earlier version (root Orbedat/Nalogar) once:
// its offsets and flags become the double OCR form's, its obsolete values
// are removed, and "RegVer" 1 marks the copy as done.
void MigrateOldSettings();

}  // namespace nalogar
