#include "forms/FormsFeatures.h"

#include "forms/ocr/Ocr1.h"
#include "forms/ocr/Ocr2.h"
#include "forms/ocr/Ocr3.h"
#include "forms/qr/Qr1.h"
#include "forms/qr/Qr3.h"
#include "shell/Features.h"

namespace nalogar {

namespace {

template <typename Window>
void Open(QWidget* parent) {
  Window window(parent);
  window.exec();
}

// The single OCR window for the form at the top or at the bottom of the sheet.
void OpenOcr1(QWidget* parent, bool zgornji) {
  TAOcr1 window(parent);
  window.Zgornji = zgornji;
  window.setWindowTitle(zgornji ? QStringLiteral("A4 enojni UPN z OCR zgoraj")
                                : QStringLiteral("A4 enojni UPN z OCR spodaj"));
  window.exec();
}

}  // namespace

void RegisterFormsFeatures() {
  // Each form window is made for one use: shown modally, gone when closed.
  RegisterFeature(Feature::Qr1, &Open<TAQr1>);
  RegisterFeature(Feature::Qr3, &Open<TAQr3>);
  RegisterFeature(Feature::Ocr1Top, [](QWidget* parent) { OpenOcr1(parent, true); });
  RegisterFeature(Feature::Ocr1Bottom, [](QWidget* parent) { OpenOcr1(parent, false); });
  RegisterFeature(Feature::Ocr2, &Open<TAOcr2>);
  RegisterFeature(Feature::Ocr3, &Open<TAOcr3>);
}

}  // namespace nalogar
