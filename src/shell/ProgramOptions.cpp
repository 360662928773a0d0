#include "shell/ProgramOptions.h"

#include <QIODevice>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>

#include "core/Version.h"

namespace nalogar {
namespace {

constexpr int kOptionsOk = 0;
constexpr int kOptionsRefused = 2;

constexpr char16_t kHelp[] =
    u"Uporaba: nalogar [--help | --version]\n"
    u"\n"
    u"Nalogar izpolni plačilne naloge UPN in jih natisne na natisnjene obrazce.\n"
    u"Program se upravlja v oknih; izvoz brez oken je nalogar-export.\n"
    u"\n"
    u"  -h, --help   izpiše to pomoč\n"
    u"  --version    izpiše različico\n"
    u"\n"
    u"Več: man nalogar\n";

bool WriteAll(QIODevice& device, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return device.write(bytes) == bytes.size();
}

// The name of an option as Qt reads it: "-platform" and "--platform" alike.
QString OptionName(const QString& argument) {
  if (!argument.startsWith(u'-') || argument.size() < 2) return {};
  return argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
}

// Qt's own options: how many arguments each takes (its value follows it,
// or comes after "=" for the ones that allow that).
std::optional<int> QtOptionLength(const QString& argument) {
  static const QStringList withValue = {u"platform"_qs,        u"platformpluginpath"_qs,
                                        u"platformtheme"_qs,   u"plugin"_qs,
                                        u"qwindowgeometry"_qs, u"geometry"_qs,
                                        u"qwindowtitle"_qs,    u"title"_qs,
                                        u"qwindowicon"_qs,     u"icon"_qs,
                                        u"display"_qs,         u"session"_qs,
                                        u"style"_qs,           u"stylesheet"_qs};
  static const QStringList alone = {u"reverse"_qs, u"widgetcount"_qs, u"testability"_qs,
                                    u"nograb"_qs, u"dograb"_qs};
  static const QStringList withEquals = {u"style"_qs, u"stylesheet"_qs, u"qmljsdebugger"_qs};
  const QString name = OptionName(argument);
  if (name.isEmpty()) return std::nullopt;
  if (const qsizetype equals = name.indexOf(u'='); equals > 0)
    return withEquals.contains(name.left(equals)) ? std::optional(1) : std::nullopt;
  if (withValue.contains(name)) return 2;
  if (alone.contains(name)) return 1;
  return std::nullopt;
}

// The messages Qt gave while it was connecting to the desktop.
struct HeldMessage {
  QtMsgType type;
  QString text;
};
std::vector<HeldMessage>& HeldMessages() {
  static std::vector<HeldMessage> held;
  return held;
}
QtMessageHandler& QtsOwnHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

void WhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) {
    HeldMessages().push_back({type, text});
    return;
  }
  const QByteArray line = QStringLiteral(
                              u"nalogar: program potrebuje grafično namizje, povezava z njim pa ni "
                              u"uspela; zaženite ga v grafičnem okolju\n")
                              .toUtf8();
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
  std::fflush(stderr);
  std::_Exit(kNoDesktop);  // Qt would abort next
}

}  // namespace

std::optional<int> AnswerProgramOptions(const QStringList& arguments, QIODevice& out) {
  QString answer;
  if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
    answer = QString::fromUtf16(kHelp);
  else if (arguments.contains(QStringLiteral("--version")))
    answer = QStringLiteral(u"Nalogar, različica %1\n").arg(kVersionText);
  else
    return std::nullopt;
  return WriteAll(out, answer) ? kOptionsOk : kOptionsRefused;
}

std::optional<int> RefuseUnknownArguments(const QStringList& arguments, QIODevice& err) {
  qsizetype at = 0;
  while (at < arguments.size()) {
    const std::optional<int> length = QtOptionLength(arguments.at(at));
    if (!length) break;
    at += *length;
  }
  if (at >= arguments.size()) return std::nullopt;
  const QString& first = arguments.at(at);
  const QString problem = first.startsWith('-') ? QStringLiteral(u"neznana možnost %1")
                                                : QStringLiteral(u"odvečen argument %1");
  WriteAll(err, QStringLiteral(u"nalogar: %1; uporaba: nalogar [--help | --version]\n")
                    .arg(problem.arg(first)));
  return kOptionsRefused;
}

std::optional<QString> MissingDesktop(const QStringList& arguments,
                                      const QProcessEnvironment& environment) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
  bool displayArgument = false;
  for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
    const QString name = OptionName(arguments.at(i));
    if (name == u"platform"_qs) platform = arguments.at(i + 1);
    if (name == u"display"_qs) displayArgument = true;
  }
  // "offscreen", "vnc", "linuxfb" and the like need no display server; a
  // list ("wayland;xcb") or options after ":" name the first one tried.
  const QString first = platform.section(u';', 0, 0).section(u':', 0, 0).trimmed();
  const bool x = displayArgument || !environment.value(QStringLiteral("DISPLAY")).isEmpty();
  const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
  const bool triesX = first.isEmpty() || first == u"xcb"_qs;
  const bool triesWayland = first.isEmpty() || first.startsWith(u"wayland"_qs);
  if (!triesX && !triesWayland) return std::nullopt;
  if ((triesX && x) || (triesWayland && wayland)) return std::nullopt;
  return QStringLiteral(
      u"nalogar: program potrebuje grafično namizje, ki pa ga ni (nastavljena ni ne "
      u"spremenljivka DISPLAY ne WAYLAND_DISPLAY); zaženite ga v grafičnem okolju\n");
#else
  Q_UNUSED(arguments);
  Q_UNUSED(environment);
  return std::nullopt;
#endif
}

DesktopConnection::DesktopConnection() {
  HeldMessages().clear();
  QtsOwnHandler() = qInstallMessageHandler(WhileConnecting);
}

DesktopConnection::~DesktopConnection() {
  qInstallMessageHandler(QtsOwnHandler());
  for (const HeldMessage& message : HeldMessages()) {
    const QByteArray text = message.text.toLocal8Bit();
    switch (message.type) {
      case QtDebugMsg:
        qDebug("%s", text.constData());
        break;
      case QtInfoMsg:
        qInfo("%s", text.constData());
        break;
      case QtCriticalMsg:
        qCritical("%s", text.constData());
        break;
      default:
        qWarning("%s", text.constData());
        break;
    }
  }
  HeldMessages().clear();
}

}  // namespace nalogar
