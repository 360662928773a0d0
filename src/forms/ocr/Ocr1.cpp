#include "forms/ocr/Ocr1.h"

namespace nalogar {

namespace {

OcrWindowSpec Spec() {
  OcrWindowSpec spec;
  spec.name = "AOcr1";
  spec.title = QStringLiteral("A4 enojni UPN z OCR");
  spec.settings = PrintSettingsForm::Ocr1;
  spec.parts = {OcrPartSpec{}};
  spec.remembered = {{"cDvig", "checked"},  {"cIzjava", "checked"}, {"cNujno", "checked"},
                     {"cPolog", "checked"}, {"ePrRef1", "text"},    {"cDatum1", "checked"}};
  return spec;
}

}  // namespace

TAOcr1::TAOcr1(QWidget* parent) : OcrWindow(Spec(), parent) {}

}  // namespace nalogar
