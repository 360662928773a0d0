#include "shell/Main.h"
#include "forms/FormsFeatures.h"
#include "registers/RegistersFeatures.h"
#include "shell/Application.h"
#include "updates/Updater.h"
#include "updates/UpdatesFeatures.h"

int main(int argc, char* argv[]) {
  nalogar::TApplication app(argc, argv);

  nalogar::RegisterRegistersFeatures();
  nalogar::RegisterFormsFeatures();
  nalogar::RegisterUpdatesFeatures();
  nalogar::RemoveLeftoverUpdater();  // left by a finished update

  nalogar::TAMain window;
  window.show();
  return nalogar::TApplication::exec();
}
