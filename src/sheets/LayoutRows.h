#pragma once

#include "sheets/SheetLayout.h"

// Short ways to write the rows of a layout table.
namespace nalogar::rows {

// A one-line text box of fixed size, left-aligned, opaque white.
inline ItemSpec Text(Field field, const char* name, int part, report::BoxMm box,
                     const report::FontSpec& font) {
  ItemSpec row;
  row.field = field;
  row.name = QString::fromLatin1(name);
  row.part = part;
  row.box = box;
  row.font = font;
  return row;
}

// A text box that breaks its text at blanks onto further lines.
inline ItemSpec Memo(Field field, const char* name, int part, report::BoxMm box,
                     const report::FontSpec& font) {
  ItemSpec row = Text(field, name, part, box, font);
  row.kind = report::ItemKind::Memo;
  return row;
}

// An "X" sized to its text, off until its order asks for it.
inline ItemSpec Mark(Field field, const char* name, int part, report::BoxMm box,
                     const report::FontSpec& font) {
  ItemSpec row = Text(field, name, part, box, font);
  row.sizedToText = true;
  row.initiallyOn = false;
  return row;
}

// The maker's web address, right-aligned in its box.
inline ItemSpec Web(const char* name, int part, report::BoxMm box, const report::FontSpec& font) {
  ItemSpec row = Text(Field::Web, name, part, box, font);
  row.align = report::HAlign::Right;
  return row;
}

inline ItemSpec Symbol(const char* name, int part, report::BoxMm box) {
  ItemSpec row;
  row.field = Field::Symbol;
  row.name = QString::fromLatin1(name);
  row.part = part;
  row.kind = report::ItemKind::Qr;
  row.box = box;
  return row;
}

// The blank form's picture, on the screen only; never moved.
inline ItemSpec Background(report::BoxMm box, const char* name = "QRImageBG") {
  ItemSpec row;
  row.field = Field::Background;
  row.name = QString::fromLatin1(name);
  row.kind = report::ItemKind::Image;
  row.box = box;
  return row;
}

}  // namespace nalogar::rows
