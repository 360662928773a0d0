/*
 * Tests MakeQrImage. Every module of a symbol must be a square of kPixels by kPixels pixels, black
 * for dark modules and white for light ones. The symbol is surrounded by a white quiet zone kQuiet
 * modules wide. An empty matrix gives a null image.
 */
#include <gtest/gtest.h>

#include "core/QrSymbol.h"
#include "core/UpnQrPayload.h"
#include "platform/qr/QrImage.h"

namespace nalogar {
namespace {

TEST(QrImage, EveryModuleIsASquareOfItsColourInsideTheQuietZone) {
  const QrSymbolResult symbol = MakeUpnQrSymbol(PaymentOrder{});
  ASSERT_TRUE(symbol.ok());
  constexpr int kPixels = 3;
  constexpr int kQuiet = 4;
  const QImage image = MakeQrImage(symbol.matrix, kPixels, kQuiet);
  // The image side is (modules + 2 × quiet) × pixels: for a symbol of 21 modules, (21 + 8) × 3 =
  // 87.
  const int side = (symbol.matrix.size + 2 * kQuiet) * kPixels;
  ASSERT_EQ(image.size(), QSize(side, side));

  int wrong = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Maps a pixel back to its module: x = 14 gives 14 / 3 − 4 = 0, the first column, while x =
      // 11 gives −1, which lies in the quiet zone.
      const int row = y / kPixels - kQuiet;
      const int column = x / kPixels - kQuiet;
      const bool inside =
          row >= 0 && column >= 0 && row < symbol.matrix.size && column < symbol.matrix.size;
      const bool dark = inside && symbol.matrix.isDark(row, column);
      // Each pixel must be pure black (gray 0) or pure white (gray 255); mismatches are counted so
      // a single number reports the damage.
      if (qGray(image.pixel(x, y)) != (dark ? 0 : 255)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(MakeQrImage(QrMatrix{}).isNull());
}

}  // namespace
}  // namespace nalogar
