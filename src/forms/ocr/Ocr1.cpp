#include "forms/ocr/Ocr1.h"

namespace nalogar {

namespace {

EntryWindowDesign Design() {
  EntryWindowDesign design;
  design.variant = PanelVariant::Ocr;
  design.name = "AOcr1";
  design.title = QStringLiteral("A4 enojni UPN z OCR");
  design.parts = {EntryPartDesign{}};
  design.remembered = {{"cDvig", "checked"},  {"cIzjava", "checked"}, {"cNujno", "checked"},
                       {"cPolog", "checked"}, {"ePrRef1", "text"},    {"cDatum1", "checked"}};
  return design;
}

}  // namespace

TAOcr1::TAOcr1(QWidget* parent) : EntryWindow(Design(), parent) { Finish(); }

}  // namespace nalogar
