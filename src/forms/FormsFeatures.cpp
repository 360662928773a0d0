#include "forms/FormsFeatures.h"

#include "forms/qr/Qr1.h"
#include "shell/Features.h"

namespace nalogar {

void RegisterFormsFeatures() {
  // Each form window is made for one use: shown modally, gone when closed.
  RegisterFeature(Feature::Qr1, [](QWidget* parent) {
    TAQr1 window(parent);
    window.exec();
  });
}

}  // namespace nalogar
