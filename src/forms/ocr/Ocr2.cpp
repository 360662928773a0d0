#include "forms/ocr/Ocr2.h"

#include "forms/ocr/OcrParts.h"

namespace nalogar {

namespace {

EntryWindowDesign Design() {
  EntryWindowDesign design;
  design.variant = PanelVariant::Ocr;
  design.name = "AOcr2";
  design.title = QStringLiteral("A4 dvojni UPN z OCR");
  design.form = &Ocr2Form();
  EntryPartDesign lower = ocrparts::Lower();
  lower.form = 2;
  // The lower payer's reference is named in capitals on this form.
  lower.names = {{PanelControl::PayerRef1, QStringLiteral("ePREF12")},
                 {PanelControl::PayerRef2, QStringLiteral("ePREF22")}};
  design.parts = {ocrparts::Upper(), lower};
  design.copies = {{"sbKopirajDol", QStringLiteral("Kopiraj v spodnji del"), 0, 1, {}},
                   {"sbKopirajGor", QStringLiteral("Kopiraj v zgornji del"), 1, 0, {}}};
  design.remembered = {
      {"cDvig", "checked"},         {"cDvig2", "checked"},   {"cPolog", "checked"},
      {"cPolog2", "checked"},       {"cNujno", "checked"},   {"cNujno2", "checked"},
      {"cIzjava", "checked"},       {"cIzjava2", "checked"}, {"cbPKoda", "currentIndex"},
      {"cbPKoda2", "currentIndex"}, {"cTiskaj1", "checked"}, {"cTiskaj2", "checked"},
      {"ePrRef1", "text"},          {"ePrRef12", "text"}};
  return design;
}

}  // namespace

TAOcr2::TAOcr2(QWidget* parent) : EntryWindow(Design(), parent) { Finish(); }

}  // namespace nalogar
