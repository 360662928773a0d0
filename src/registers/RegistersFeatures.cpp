#include "registers/RegistersFeatures.h"

#include "registers/Placniki.h"
#include "registers/Racuni.h"
#include "shell/Features.h"

namespace nalogar {

namespace {

template <typename Window>
void OpenModal(QWidget* parent) {
  Window window(parent);
  window.exec();
}

}  // namespace

void RegisterRegistersFeatures() {
  RegisterFeature(Feature::Payers, OpenModal<TAPlacniki>);
  RegisterFeature(Feature::Accounts, OpenModal<TARacuni>);
}

}  // namespace nalogar
