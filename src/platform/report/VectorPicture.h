#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPicture;
class QRectF;

namespace nalogar::report {

// A vector picture from an SVG file (the blank forms), drawn stretched into
// a box. Its shapes go through the SVG renderer; its texts are drawn here as
// text, since the SVG renderer turns each letter into an outline, which in a
// PDF costs some 400 kB a sheet and cannot be searched. Texts are taken as
// the pictures write them: plain <text> elements with x, y, font-family,
// font-size, font-weight, fill and text-anchor.
//
// A build whose Qt has no SVG renderer (the Windows build, where Qt Svg may
// not be had) draws the shapes from a picture of painter commands made at
// build time beside the file: ShapesFile(file).
class VectorPicture {
 public:
  explicit VectorPicture(const QString& file);
  ~VectorPicture();
  VectorPicture(const VectorPicture&) = delete;
  VectorPicture& operator=(const VectorPicture&) = delete;

  bool isValid() const;
  void render(QPainter& painter, const QRectF& box) const;

  // The picture of the shapes that stands in for the SVG renderer.
  static QString ShapesFile(const QString& file);
  // Writes that picture; only a build with the SVG renderer can.
  bool saveShapes(const QString& pictureFile) const;

 private:
  struct Text {
    QString text;
    QPointF at;  // the baseline's anchor point, in the picture's units
    double size = 0.0;
    QFont font;
    QColor color;
    Qt::Alignment anchor = Qt::AlignLeft;
  };
  struct Shapes;
  std::unique_ptr<Shapes> m_shapes;
  std::vector<Text> m_texts;
};

// Draws a picture that saveShapes wrote (its units are those of `view`)
// stretched into `box`, on a device of any resolution.
void DrawShapesPicture(QPainter& painter, const QPicture& picture, const QRectF& view,
                       const QRectF& box);

}  // namespace nalogar::report
