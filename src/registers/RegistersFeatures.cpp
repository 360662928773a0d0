#include "registers/RegistersFeatures.h"

#include "shell/Features.h"

namespace nalogar {

void RegisterRegistersFeatures() {}

}  // namespace nalogar
