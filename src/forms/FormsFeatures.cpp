#include "forms/FormsFeatures.h"

#include "shell/Features.h"

namespace nalogar {

void RegisterFormsFeatures() {}

}  // namespace nalogar
