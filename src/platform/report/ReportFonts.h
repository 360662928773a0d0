#pragma once

#include <QFont>
#include <QString>

#include "platform/report/ReportModel.h"

namespace nalogar::report {

// The layouts name the faces of the pre-printed forms' world ("Courier New",
// "Arial", "Arial Narrow", "Segoe UI Semibold", "OCR_A BT"). Where a face is
// missing its metric twin stands in. Installed once per process; ResolveFont
// installs them itself, so no caller can forget. The twins in a "fonts" folder
// beside the program are loaded first: the Windows build carries them there,
// since Windows has none of them.
void InstallFontSubstitutes();

// The face that stands in for a named family when that family is missing.
QString SubstituteFamily(const QString& family);

// A printing font for a layout's font: exact point size, no hinting (so the
// advance widths are the design widths on every device).
QFont ResolveFont(const FontSpec& face);

}  // namespace nalogar::report
