/*
 * Parses a command line against one ExportMode. Each argument is sorted into a value option with
 * its value or into a switch, and then every required option is checked for presence.
 */
#include "export/ExportArguments.h"

namespace nalogar {

std::optional<ExportArguments> ParseExportArguments(const QStringList& arguments,
                                                    const ExportMode& mode, QString& error) {
  ExportArguments parsed;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& option = arguments[i];
    // A value option takes the next argument even when it starts with "-". For example, "--orders
    // --out" gives --orders the value "--out".
    if (mode.valueOptions.contains(option)) {
      if (i + 1 >= arguments.size()) {
        error = QStringLiteral(u"možnosti %1 manjka vrednost").arg(option);
        return std::nullopt;
      }
      if (parsed.values.contains(option)) {
        error = QStringLiteral(u"možnost %1 je podana večkrat").arg(option);
        return std::nullopt;
      }
      parsed.values.insert(option, arguments[++i]);
    } else if (option == mode.flag || mode.switches.contains(option)) {
      parsed.switches.insert(option);
    } else {
      error = QStringLiteral(u"neznana možnost %1").arg(option);
      return std::nullopt;
    }
  }
  // A required option is satisfied whether it came as a value or as a switch.
  for (const QString& option : mode.required) {
    if (!parsed.values.contains(option) && !parsed.switches.contains(option)) {
      error = QStringLiteral(u"manjka možnost %1").arg(option);
      return std::nullopt;
    }
  }
  return parsed;
}

}  // namespace nalogar
