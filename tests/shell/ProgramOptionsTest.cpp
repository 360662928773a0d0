#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include "shell/ProgramOptions.h"

namespace nalogar {
namespace {

const char kUsage[] = "uporaba: nalogar [--help | --version]\n";

TEST(ProgramOptions, OnlyQtsOwnOptionsPassEverythingElseIsRefused) {
  const struct {
    QStringList arguments;
    const char* refused;  // the line on stderr; nullptr when the arguments pass
  } cases[] = {
      {{}, nullptr},
      {{"-platform", "offscreen"}, nullptr},
      {{"--platform", "xcb", "-style", "fusion", "-reverse"}, nullptr},
      {{"-style=fusion", "--stylesheet=a.qss", "-qwindowtitle", "Nalogar"}, nullptr},
      {{"--nepoznana"}, "nalogar: neznana možnost --nepoznana; "},
      {{"-platform", "offscreen", "nalogi.json"}, "nalogar: odvečen argument nalogi.json; "},
      {{"-reverse", "-x"}, "nalogar: neznana možnost -x; "},
      {{"-unknown=1"}, "nalogar: neznana možnost -unknown=1; "},
  };
  for (const auto& c : cases) {
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    const std::optional<int> code = RefuseUnknownArguments(c.arguments, err);
    const std::string what = c.arguments.join(' ').toStdString();
    if (!c.refused) {
      EXPECT_FALSE(code) << what;
      EXPECT_TRUE(err.data().isEmpty()) << what;
      continue;
    }
    EXPECT_EQ(code, 2) << what;
    EXPECT_EQ(QString::fromUtf8(err.data()).toStdString(), std::string(c.refused) + kUsage);
  }
}

TEST(ProgramOptions, ADesktopIsMissingOnlyWhereNoDisplayServerIsNamed) {
  const struct {
    QMap<QString, QString> environment;
    QStringList arguments;
    bool missing;
  } cases[] = {
      {{}, {}, true},
      {{{"DISPLAY", ":0"}}, {}, false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
      {{{"QT_QPA_PLATFORM", "xcb"}}, {}, true},
      {{{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
      {{{"QT_QPA_PLATFORM", "wayland;xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
      {{}, {"-platform", "offscreen"}, false},
      {{{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"}, true},
      {{}, {"-display", ":1"}, false},
      {{{"DISPLAY", ""}}, {}, true},
  };
  for (const auto& c : cases) {
    QProcessEnvironment environment;
    for (auto it = c.environment.cbegin(); it != c.environment.cend(); ++it)
      environment.insert(it.key(), it.value());
    const std::optional<QString> missing = MissingDesktop(c.arguments, environment);
    EXPECT_EQ(missing.has_value(), c.missing)
        << QStringList(c.environment.keys()).join(',').toStdString() << " "
        << c.arguments.join(' ').toStdString();
  }
}

// The program itself, without a desktop: a line in Slovenian and an exit
// code, never Qt's English text and an abort.
TEST(ProgramOptions, WithoutADesktopTheProgramSaysSoAndEnds) {
  const QString program = QStringLiteral(NALOGAR_BINARY_DIR "/src/nalogar");
  ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
  const QByteArray missing =
      "nalogar: program potrebuje grafično namizje, ki pa ga ni (nastavljena ni ne "
      "spremenljivka DISPLAY ne WAYLAND_DISPLAY); zaženite ga v grafičnem okolju\n";
  const QByteArray unreachable =
      "nalogar: program potrebuje grafično namizje, povezava z njim pa ni uspela; zaženite ga "
      "v grafičnem okolju\n";
  const struct {
    QStringList arguments;
    QMap<QString, QString> environment;
    int code;
    QByteArray err;
  } cases[] = {
      {{}, {}, kNoDesktop, missing},
      {{"--nepoznana"}, {}, 2, QByteArray("nalogar: neznana možnost --nepoznana; ") + kUsage},
      {{"-platform", "xcb", "nalogi.json"},
       {},
       2,
       QByteArray("nalogar: odvečen argument nalogi.json; ") + kUsage},
      // A display that is named but cannot be opened: Qt finds out itself.
      {{}, {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":77"}}, kNoDesktop, unreachable},
  };
  for (const auto& c : cases) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(name);
    for (auto it = c.environment.cbegin(); it != c.environment.cend(); ++it)
      environment.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, c.arguments);
    ASSERT_TRUE(process.waitForFinished(30000));
    const std::string what = c.arguments.join(' ').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << what;
    EXPECT_EQ(process.exitCode(), c.code) << what;
    EXPECT_EQ(process.readAllStandardError().toStdString(), c.err.toStdString()) << what;
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << what;
  }
}

}  // namespace
}  // namespace nalogar
