#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QRectF;
class QSvgRenderer;

namespace nalogar::report {

// A vector picture from an SVG file (the blank forms), drawn stretched into
// a box. Its shapes go through the SVG renderer; its texts are drawn here as
// text, since the SVG renderer turns each letter into an outline, which in a
// PDF costs some 400 kB a sheet and cannot be searched. Texts are taken as
// the pictures write them: plain <text> elements with x, y, font-family,
// font-size, font-weight, fill and text-anchor.
class VectorPicture {
 public:
  explicit VectorPicture(const QString& file);
  ~VectorPicture();
  VectorPicture(const VectorPicture&) = delete;
  VectorPicture& operator=(const VectorPicture&) = delete;

  bool isValid() const;
  void render(QPainter& painter, const QRectF& box) const;

 private:
  struct Text {
    QString text;
    QPointF at;  // the baseline's anchor point, in the picture's units
    double size = 0.0;
    QFont font;
    QColor color;
    Qt::Alignment anchor = Qt::AlignLeft;
  };
  std::unique_ptr<QSvgRenderer> m_shapes;
  std::vector<Text> m_texts;
};

}  // namespace nalogar::report
