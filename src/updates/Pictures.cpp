#include "updates/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace nalogar {

namespace {

const QColor kBlue(0x1f, 0x5f, 0xa8);
const QColor kDarkBlue(0x13, 0x3c, 0x6e);

// A fixed pattern that reads as a QR symbol at a glance.
void DrawQrMark(QPainter& painter, const QRectF& box) {
  constexpr int kModules = 9;
  static const char* const kRows[kModules] = {"111010111", "101001101", "111011111",
                                              "000100000", "110110101", "001011010",
                                              "111001101", "101110011", "111010110"};
  const double module = box.width() / kModules;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (int row = 0; row < kModules; ++row) {
    for (int column = 0; column < kModules; ++column) {
      if (kRows[row][column] == '1') {
        painter.drawRect(QRectF(box.left() + column * module, box.top() + row * module,
                                module + 0.2, module + 0.2));
      }
    }
  }
}

}  // namespace

QPixmap DrawEmblem(int side) {
  QPixmap pixmap(side, side);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = side / 128.0;
  painter.scale(s, s);

  // The sheet, slightly turned, with a shadow.
  painter.translate(64, 64);
  painter.rotate(-6);
  painter.translate(-64, -64);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 50));
  painter.drawRoundedRect(QRectF(14, 22, 104, 92), 6, 6);
  QLinearGradient paper(0, 16, 0, 110);
  paper.setColorAt(0, QColor(0xff, 0xfb, 0xee));
  paper.setColorAt(1, QColor(0xf3, 0xe6, 0xc4));
  painter.setBrush(paper);
  painter.setPen(QPen(QColor(0xb8, 0x9b, 0x5e), 1.5));
  painter.drawRoundedRect(QRectF(10, 16, 104, 92), 6, 6);

  // The order's header band and the lines of its fields.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBlue);
  painter.drawRoundedRect(QRectF(10, 16, 104, 18), 6, 6);
  painter.drawRect(QRectF(10, 26, 104, 8));
  painter.setPen(QPen(QColor(0xff, 0xff, 0xff), 2));
  painter.setFont(QFont("Liberation Sans", 10, QFont::Bold));
  painter.drawText(QRectF(10, 16, 104, 18), Qt::AlignCenter, "UPN");
  painter.setPen(QPen(QColor(0x9a, 0x86, 0x5a), 2.2, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 5; ++i) {
    const double y = 46 + i * 11;
    painter.drawLine(QPointF(18, y), QPointF(i % 2 ? 56 : 64, y));
  }
  painter.setPen(QPen(kDarkBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(18, 99), QPointF(46, 99));

  // The QR symbol on a white field.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(68, 42, 40, 40));
  DrawQrMark(painter, QRectF(70, 44, 36, 36));
  return pixmap;
}

QPixmap DrawMakerLogo(int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);

  // The "V" mark in a rounded square.
  const double mark = height - 4;
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBlue);
  painter.drawRoundedRect(QRectF(2, 2, mark, mark), mark * 0.2, mark * 0.2);
  QPainterPath v;
  v.moveTo(2 + mark * 0.22, 2 + mark * 0.24);
  v.lineTo(2 + mark * 0.5, 2 + mark * 0.78);
  v.lineTo(2 + mark * 0.78, 2 + mark * 0.24);
  painter.setPen(QPen(Qt::white, mark * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(v);

  QFont font("Liberation Sans");
  font.setPixelSize(static_cast<int>(height * 0.5));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(kDarkBlue);
  painter.drawText(QRectF(mark + 10, 0, width - mark - 10, height),
                   Qt::AlignVCenter | Qt::AlignLeft, "Velnik");
  return pixmap;
}

}  // namespace nalogar
