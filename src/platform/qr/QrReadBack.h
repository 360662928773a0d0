#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// An independent reader of QR symbols, for checking what is drawn before it
// leaves: the bytes a reader finds, never our own idea of what was encoded.
namespace nalogar {

// Whether this build has the reader (a Windows build made where zxing-cpp
// could not be had has none: then nothing reads, and what only the reader
// could clear is refused).
bool HaveSymbolReader();

// The bytes of the symbol in a picture drawn as the output draws a symbol:
// one pixel per module, dark on light, nothing else in it. Read as a pure
// picture, which spares the reader its search.
std::optional<QByteArray> ReadDrawnSymbol(const QImage& picture);

// The bytes of the first QR symbol a reader finds in a picture of an area
// of a page, as a scanner would see it; nothing when it finds none.
std::optional<QByteArray> ReadScannedSymbol(const QImage& area);

}  // namespace nalogar
