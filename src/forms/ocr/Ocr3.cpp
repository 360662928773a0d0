#include "forms/ocr/Ocr3.h"

#include "forms/ocr/OcrParts.h"

namespace nalogar {

namespace {

EntryWindowDesign Design() {
  EntryWindowDesign design;
  design.variant = PanelVariant::Ocr;
  design.name = "AOcr3";
  design.title = QStringLiteral("A4 trojni UPN z OCR");
  design.form = &Ocr3Form();
  EntryPartDesign middle;
  middle.tab = "tabSrednji";
  middle.caption = QStringLiteral("Srednji del");
  middle.suffix = QStringLiteral("3");
  middle.form = 2;
  middle.printBox = "cTiskaj3";
  middle.printCaption = QStringLiteral("srednji del");
  EntryPartDesign lower = ocrparts::Lower();
  lower.form = 3;
  design.parts = {ocrparts::Upper(), middle, lower};
  design.copies = {{"sbKopirajSredina", QStringLiteral("Kopiraj v srednji del"), 0, 1, {}},
                   {"sbKopirajDol", QStringLiteral("Kopiraj v spodnji del"), 0, 2, {}},
                   {"sbKopirajDol2", QStringLiteral("Kopiraj v spodnji del"), 1, 2, {}}};
  design.remembered = {
      {"cDvig", "checked"},        {"cDvig2", "checked"},        {"cDvig3", "checked"},
      {"cPolog", "checked"},       {"cPolog2", "checked"},       {"cPolog3", "checked"},
      {"cNujno", "checked"},       {"cNujno2", "checked"},       {"cNujno3", "checked"},
      {"cIzjava", "checked"},      {"cIzjava2", "checked"},      {"cIzjava3", "checked"},
      {"cbPKoda", "currentIndex"}, {"cbPKoda2", "currentIndex"}, {"cbPKoda3", "currentIndex"},
      {"cTiskaj1", "checked"},     {"cTiskaj2", "checked"},      {"cTiskaj3", "checked"}};
  return design;
}

}  // namespace

TAOcr3::TAOcr3(QWidget* parent) : EntryWindow(Design(), parent) { Finish(); }

}  // namespace nalogar
