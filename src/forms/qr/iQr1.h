#pragma once

#include "platform/report/ReportModel.h"

namespace nalogar {

// The print layout of the single QR sheet ("A4 enojni UPN s QR kodo
// spodaj"): the form's items on a band 198 mm below the top of the sheet,
// and above it the attached letter and the envelope address. Created for
// one print, with the blank-form picture switched off.
class TAiQr1 : public report::Report {
 public:
  static constexpr double kFormTopMm = 198.0;
  // The lower limit of the letter's box, in layout pixels from the sheet's top.
  static constexpr int kRichTextBottomPx = 750;
  static constexpr int kPageWidthPx = 794;

  TAiQr1();
};

}  // namespace nalogar
