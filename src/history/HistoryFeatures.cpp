#include "history/HistoryFeatures.h"

#include "history/Zgodovina.h"
#include "shell/Features.h"

namespace nalogar {

void RegisterHistoryFeatures() {
  // A fresh window for every opening, with the jobs as they are now.
  RegisterFeature(Feature::PrintHistory, [](QWidget* parent) {
    TAZgodovina window(parent);
    window.exec();
  });
}

}  // namespace nalogar
