/*
 * Tests FileErrorReason, which turns a system error text into the reason shown to the user. A few
 * common texts become Slovenian, while any other text, including an empty one, is returned
 * unchanged. A second test produces real open and write failures and checks that the reasons they
 * give are recognised too.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/FileErrors.h"

namespace nalogar {
namespace {

TEST(FileErrors, TheCommonReasonsAreSlovenianTheRestStayAsTheSystemSaysThem) {
  const struct {
    const char* system;
    const char* shown;
  } cases[] = {
      {"No such file or directory", "datoteka ali mapa ne obstaja"},
      {"Permission denied", "ni dovoljenja za dostop"},
      {"No space left on device", "na disku ni več prostora"},
      {"Is a directory", "to je mapa, ne datoteka"},
      {"Read-only file system", "na ta disk ni mogoče pisati, ker je le za branje"},
      {"Too many open files", "Too many open files"},
      {"Input/output error", "Input/output error"},
      {"", ""},
  };
  // The system text is printed with each failure, so the case that failed is shown.
  for (const auto& c : cases)
    EXPECT_EQ(FileErrorReason(QString::fromUtf8(c.system)).toStdString(), c.shown) << c.system;
}

// The words come from the system at run time: these are real failures.
TEST(FileErrors, RealFailuresOfOpeningAndWritingAreRecognised) {
  QTemporaryDir dir;
  // Opening a file that does not exist fails with the text for a missing file.
  QFile missing(dir.filePath(QStringLiteral("ni.json")));
  ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
  EXPECT_EQ(FileErrorReason(missing).toStdString(), "datoteka ali mapa ne obstaja");

  // A directory opened as a file fails with the text for a directory.
  QFile folder(dir.path());
  ASSERT_FALSE(folder.open(QIODevice::ReadOnly));
  EXPECT_EQ(FileErrorReason(folder).toStdString(), "to je mapa, ne datoteka");

#ifdef Q_OS_LINUX
  QFile full(QStringLiteral("/dev/full"));
  // /dev/full opens, but every write to it fails for lack of space; Unbuffered makes write()
  // report that at once instead of at flush.
  ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  EXPECT_EQ(full.write("x"), -1);
  EXPECT_EQ(FileErrorReason(full).toStdString(), "na disku ni več prostora");
#endif
}

}  // namespace
}  // namespace nalogar
