#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace nalogar {

// An RTF file read into a rich-text document.
//
// Characters whose font the file does not name carry no font family, so the
// document's default font applies to them (set it with setDefaultFont). Font
// sizes are in points; lengths (indents, paragraph spacing, tab stops, table
// columns, picture sizes) are in pixels at 96 per inch, the unit a
// QTextDocument lays out in when it has no paint device of its own.
struct RtfDocument {
  std::unique_ptr<QTextDocument> document;
  // What could not be shown (unsupported pictures, damaged parts), in
  // Slovenian, each text once. Empty for a sound file.
  QStringList problems;
};

// Reads RTF bytes. Never throws and never fails: a damaged or hostile file
// gives whatever of it can be read, and the reasons in `problems`.
RtfDocument ReadRtf(const QByteArray& data);

// Reads an RTF file. Returns nothing, and a Slovenian message in *error, only
// when the file itself cannot be read (missing, unreadable, far too big).
std::optional<RtfDocument> ReadRtfFile(const QString& path, QString* error);

}  // namespace nalogar
