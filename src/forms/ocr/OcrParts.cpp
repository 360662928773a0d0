#include "forms/ocr/OcrParts.h"

namespace nalogar::ocrparts {

EntryPartDesign Upper() {
  EntryPartDesign part;
  part.tab = "tab1";
  part.caption = QStringLiteral("Zgornji del");
  part.form = 1;
  part.printBox = "cTiskaj1";
  part.printCaption = QStringLiteral("zgornji del");
  part.printHint = u"Ali želite tiskati ZGORNJI obrazec na UPN listu?"_qs;
  return part;
}

EntryPartDesign Lower() {
  EntryPartDesign part;
  part.tab = "tab2";
  part.caption = QStringLiteral("Spodnji del");
  part.suffix = QStringLiteral("2");
  part.printBox = "cTiskaj2";
  part.printCaption = QStringLiteral("spodnji del");
  part.printHint = u"Ali želite tiskati SPODNJI obrazec na UPN listu?"_qs;
  part.recipientModel = QStringLiteral("SI12");
  return part;
}

}  // namespace nalogar::ocrparts
