#include "forms/FormsFeatures.h"

#include "forms/common/EntryWindow.h"
#include "shell/Features.h"

namespace nalogar {

void RegisterFormsFeatures() {
  // Each form's window is made for one use: shown modally, gone when closed.
  RegisterFormWindows([](const SheetForm& form, QWidget* parent) {
    EntryWindow window(form, parent);
    window.exec();
  });
}

}  // namespace nalogar
