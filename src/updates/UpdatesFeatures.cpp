#include "updates/UpdatesFeatures.h"

#include "shell/Features.h"

namespace nalogar {

void RegisterUpdatesFeatures() {}

}  // namespace nalogar
