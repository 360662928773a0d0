#pragma once

#include <QTextFormat>

class QTextDocument;

namespace nalogar::rtf {

// Set on a picture's format when the file gave it lossless (PNG): drawn
// into a PDF or onto a printer it stays lossless, where a photograph (JPEG)
// is compressed as one again.
inline constexpr int kLosslessPicture = QTextFormat::UserProperty + 1;

// Makes the document draw each picture as its kind asks: a lossless one
// lossless. Its layout and its pictures' sizes stay as they are.
void KeepPictureKinds(QTextDocument& document);

}  // namespace nalogar::rtf
