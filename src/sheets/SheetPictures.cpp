#include "sheets/SheetPictures.h"

#include <mutex>

// The pictures are compiled into this static library; their resource must be
// registered by name before first use.
static void InitSheetPictures() {
  Q_INIT_RESOURCE(SheetPictures);
#if NALOGAR_FORM_SHAPES
  // A Qt without its SVG renderer draws the forms' shapes from pictures made
  // at build time (VectorPicture::ShapesFile).
  Q_INIT_RESOURCE(SheetShapes);
#endif
}

namespace nalogar {

QString SheetPicture(const char* file) {
  static std::once_flag once;
  std::call_once(once, InitSheetPictures);
  return QStringLiteral(":/sheets/") + QString::fromLatin1(file);
}

}  // namespace nalogar
