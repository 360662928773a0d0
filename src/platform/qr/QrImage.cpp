#include "platform/qr/QrImage.h"

#include <QPainter>

namespace nalogar {

QImage MakeQrImage(const QrMatrix& matrix, int modulePixels, int quietZoneModules) {
  if (matrix.size <= 0 || modulePixels <= 0 || quietZoneModules < 0) return {};
  const int side = (matrix.size + 2 * quietZoneModules) * modulePixels;
  QImage image(side, side, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int row = 0; row < matrix.size; ++row) {
    for (int column = 0; column < matrix.size; ++column) {
      if (!matrix.isDark(row, column)) continue;
      painter.fillRect((column + quietZoneModules) * modulePixels,
                       (row + quietZoneModules) * modulePixels, modulePixels, modulePixels,
                       Qt::black);
    }
  }
  return image;
}

}  // namespace nalogar
