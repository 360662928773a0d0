#include <QApplication>

#include "forms/FormsFeatures.h"
#include "registers/RegistersFeatures.h"
#include "shell/Main.h"
#include "updates/UpdatesFeatures.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Nalogar");
  QApplication::setApplicationDisplayName("Nalogar");

  nalogar::RegisterRegistersFeatures();
  nalogar::RegisterFormsFeatures();
  nalogar::RegisterUpdatesFeatures();

  nalogar::TAMain window;
  window.show();
  return QApplication::exec();
}
