#include "forms/ocr/Ocr1.h"

namespace nalogar {

namespace {

OcrWindowSpec Design() {
  OcrWindowSpec design;
  design.name = "AOcr1";
  design.title = QStringLiteral("A4 enojni UPN z OCR");
  design.settings = PrintSettingsForm::Ocr1;
  design.parts = {OcrPartSpec{}};
  design.remembered = {{"cDvig", "checked"},  {"cIzjava", "checked"}, {"cNujno", "checked"},
                       {"cPolog", "checked"}, {"ePrRef1", "text"},    {"cDatum1", "checked"}};
  return design;
}

}  // namespace

TAOcr1::TAOcr1(QWidget* parent) : OcrWindow(Design(), parent) {}

}  // namespace nalogar
