#include "batch/BatchFeatures.h"

#include "batch/PaketnoTiskanje.h"
#include "shell/Features.h"

namespace nalogar {

void RegisterBatchFeatures() {
  // A fresh window for every opening, with the register's list as it is now.
  RegisterFeature(Feature::Batch, [](QWidget* parent) {
    TAPaketnoTiskanje window(parent);
    window.exec();
  });
}

}  // namespace nalogar
