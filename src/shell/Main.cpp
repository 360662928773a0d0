#include "shell/Main.h"

namespace nalogar {

TAMain::TAMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("AMain");
  setWindowTitle("Nalogar");
}

}  // namespace nalogar
