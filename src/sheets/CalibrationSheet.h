#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "platform/report/ReportModel.h"
#include "sheets/PrintSettings.h"
#include "sheets/SheetForms.h"
#include "sheets/SheetLayout.h"

// The test sheet of a form: its layout printed on plain paper, so the user
// can lay it on a pre-printed sheet and see how far the printer misses.
namespace nalogar {

// What the test sheet draws besides the outlines, in millimetres.
namespace calibration {
inline constexpr double kScaleTickMm = 2.5;      // every millimetre
inline constexpr double kScaleFiveMm = 4.0;      // every fifth
inline constexpr double kScaleTenMm = 6.0;       // every tenth, with its number in centimetres
inline constexpr double kCrossArmMm = 4.0;       // from a cross's centre to its arm's end
inline constexpr double kLabelInsetMm = 0.4;     // a name from its box's corner
inline constexpr double kLabelPointSize = 4.5;   // the names
inline constexpr double kNumberPointSize = 4.0;  // the scale's numbers
}  // namespace calibration

// The test sheet of one layout with the offsets of `settings` applied as a
// real print applies them: every item's box as an outline with its name in
// its top-left corner, a millimetre scale (numbered in centimetres) along
// the page's top and left edges, and crosses at the top-left, top-right and
// bottom-left corners of each form on the sheet (the corners of the area
// its items take). The blank form's picture is left out; the letter's box
// stands where the letter margins put it. The scale moves with the general
// offset only.
report::Report CalibrationSheet(const CheckedLayout& layout, const PrintSettings& settings);

// The layouts whose offsets a form's print settings hold, each a page of
// the test sheet (the single OCR form prints at the top or at the bottom).
std::vector<const CheckedLayout*> LayoutsOfSettings(const SheetForm& form);

// A move typed in millimetres: decimal comma or point, a sign allowed, an
// empty text is no move. Nothing for anything else, or for more than a
// sheet's height.
std::optional<double> ParseMillimetres(const QString& text);

// Millimetres as whole layout pixels (1/96 inch), rounded half away from zero.
int MillimetresToLayoutPx(double mm);

}  // namespace nalogar
