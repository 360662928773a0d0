#include "shell/ProgramOptions.h"

#include <QIODevice>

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

std::optional<int> RefuseLeftoverArguments(const QStringList& arguments, QIODevice& err) {
  if (arguments.isEmpty()) return std::nullopt;
  const QString& first = arguments.first();
  const QString problem = first.startsWith('-') ? QStringLiteral(u"neznana možnost %1")
                                                : QStringLiteral(u"odvečen argument %1");
  WriteAll(err, QStringLiteral(u"nalogar: %1; uporaba: nalogar [--help | --version]\n")
                    .arg(problem.arg(first)));
  return kOptionsRefused;
}

}  // namespace nalogar
