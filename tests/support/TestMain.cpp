// Entry point of every test executable: a QApplication on the offscreen
// platform, and a fresh temporary home so settings, the data folder and the
// log never touch the developer's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/print/PrintOutput.h"
#include "support/TemporaryHome.h"

int main(int argc, char* argv[]) {
  QTemporaryDir home;
  if (!home.isValid()) return 3;
  nalogar::test::UseTemporaryHome(home);
  if (!getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  QApplication app(argc, argv);
  // As the program has them; a test installs a sink of its own for a while.
  nalogar::report::UseRealPrinter();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
