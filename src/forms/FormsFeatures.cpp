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
  // The window of each form of the register, by the form's name.
  RegisterFormWindow(Qr1Form().name, &Open<TAQr1>);
  RegisterFormWindow(Qr3Form().name, &Open<TAQr3>);
  RegisterFormWindow(Ocr1Form(true).name, [](QWidget* parent) { OpenOcr1(parent, true); });
  RegisterFormWindow(Ocr1Form(false).name, [](QWidget* parent) { OpenOcr1(parent, false); });
  RegisterFormWindow(Ocr2Form().name, &Open<TAOcr2>);
  RegisterFormWindow(Ocr3Form().name, &Open<TAOcr3>);
}

}  // namespace nalogar
