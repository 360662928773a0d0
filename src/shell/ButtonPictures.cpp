#include "shell/ButtonPictures.h"

#include <QPainter>

namespace nalogar {

namespace {

void DrawForm(QPainter& p, const QRectF& box, bool qr) {
  p.setPen(QPen(QColor(200, 120, 40), 0.8));
  p.setBrush(QColor(255, 236, 200));
  p.drawRect(box);
  p.setPen(QPen(QColor(170, 150, 120), 0.8));
  const double textLeft = box.left() + box.width() * (qr ? 0.45 : 0.12);
  for (int line = 1; line <= 3; ++line) {
    const double y = box.top() + box.height() * line / 5.0;
    p.drawLine(QPointF(textLeft, y), QPointF(box.right() - 3, y));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  if (qr) {
    // A few modules suggest the symbol; finder corners make it read as QR.
    const double side = box.height() * 0.62, cell = side / 7;
    const QPointF origin(box.left() + 3, box.top() + (box.height() - side) / 2);
    const char* rows[] = {"###.#.#", "#.#..##", "###.#..", "...##.#",
                          "#.#.###", ".##.#.#", "#.##.##"};
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 7; ++c)
        if (rows[r][c] == '#')
          p.drawRect(QRectF(origin.x() + c * cell, origin.y() + r * cell, cell, cell));
  } else {
    const double y = box.bottom() - box.height() * 0.18;
    for (double x = box.left() + 4; x < box.right() - 4; x += 2.5)
      p.drawRect(QRectF(x, y, 1.5, 2.2));
  }
}

}  // namespace

QPixmap SheetPicture(int thirds, bool qr) {
  const QSize size(44, 58);
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF sheet(2, 1, 40, 56);
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.setBrush(Qt::white);
  p.drawRect(sheet);
  const double third = sheet.height() / 3;
  for (int i = 0; i < 3; ++i) {
    if (thirds & (1 << i))
      DrawForm(p,
               QRectF(sheet.left() + 1, sheet.top() + i * third + 1, sheet.width() - 2, third - 2),
               qr);
  }
  return picture;
}

QPixmap MakerLogo() {
  QPixmap logo(96, 30);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 90, 160));
  p.drawRoundedRect(QRectF(0.5, 0.5, 95, 29), 6, 6);
  QFont font("Liberation Sans", 13, QFont::Bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(logo.rect(), Qt::AlignCenter, "velnik");
  return logo;
}

}  // namespace nalogar
