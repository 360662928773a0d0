#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace nalogar {

// The options of one run, as the mode's description allowed them.
struct ExportArguments {
  QHash<QString, QString> values;  // "--orders" -> "file.json"
  QSet<QString> switches;          // "--payload", "--background"

  QString value(const QString& option) const { return values.value(option); }
  bool has(const QString& option) const { return switches.contains(option); }
};

// One mode of the export command. A mode is picked by its flag; the flag
// takes a value ("--form qr1") when it is listed in valueOptions too.
struct ExportMode {
  QString flag;
  QStringList valueOptions;  // options followed by a value
  QStringList switches;      // options without a value
  QStringList required;      // options that must be given
  QString usage;             // one line, for the usage text
  int (*run)(const ExportArguments& arguments, QIODevice& out, QIODevice& err);
};

// Parses arguments for mode; the error line when they do not fit it.
std::optional<ExportArguments> ParseExportArguments(const QStringList& arguments,
                                                    const ExportMode& mode, QString& error);

}  // namespace nalogar
