#pragma once
// The stroked lines and outlines of a printed PDF, read back by an
// independent reader: poppler's pdftocairo turns the page into SVG, whose
// paths are collected here with their transforms applied. Header-only.

#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ReportPdfProbe.h"

namespace nalogar::test {

// The bounding box of each stroked path of the page, in mm from the sheet's
// top-left corner: a rectangle's outline, or a line with no width or height.
inline std::vector<QRectF> ReadPdfStrokes(const QString& pdf, int page = 1) {
  if (!HavePopplerTool("pdftocairo")) return {};
  QTemporaryDir dir;
  const QString svg = dir.filePath(QStringLiteral("page.svg"));
  QProcess::execute(QStringLiteral("pdftocairo"),
                    {QStringLiteral("-svg"), QStringLiteral("-f"), QString::number(page),
                     QStringLiteral("-l"), QString::number(page), pdf, svg});
  QFile file(svg);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(file.readAll());

  static const QRegularExpression path(QStringLiteral(R"re(<path\b([^>]*)/>)re"));
  static const QRegularExpression data(QStringLiteral(R"re(\bd="([^"]*)")re"));
  static const QRegularExpression matrix(QStringLiteral(
      R"re(transform="matrix\(([-\d.e]+),([-\d.e]+),([-\d.e]+),([-\d.e]+),([-\d.e]+),([-\d.e]+)\)")re"));
  static const QRegularExpression number(QStringLiteral(R"re(-?[\d.]+(?:e-?\d+)?)re"));
  constexpr double kMmPerPt = 25.4 / 72.0;
  std::vector<QRectF> strokes;
  for (auto it = path.globalMatch(text); it.hasNext();) {
    const QString attributes = it.next().captured(1);
    if (!attributes.contains(QLatin1String("stroke:")) ||
        attributes.contains(QLatin1String("stroke:none")))
      continue;
    QTransform transform;
    if (const auto m = matrix.match(attributes); m.hasMatch())
      transform =
          QTransform(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble());
    // Rectangles and lines are made of absolute moves and lines only.
    std::vector<double> values;
    for (auto n = number.globalMatch(data.match(attributes).captured(1)); n.hasNext();)
      values.push_back(n.next().captured(0).toDouble());
    if (values.size() < 4) continue;
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
      const QPointF at = transform.map(QPointF(values[i], values[i + 1])) * kMmPerPt;
      left = std::min(left, at.x());
      right = std::max(right, at.x());
      top = std::min(top, at.y());
      bottom = std::max(bottom, at.y());
    }
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    strokes.push_back(box);
  }
  return strokes;
}

// How far the nearest stroke lies from the box, as the largest distance of
// their edges in mm; huge when there is no stroke.
inline double DistanceToStroke(const std::vector<QRectF>& strokes, const QRectF& box) {
  double best = 1e9;
  for (const QRectF& s : strokes) {
    const double d =
        std::max({std::abs(s.left() - box.left()), std::abs(s.top() - box.top()),
                  std::abs(s.right() - box.right()), std::abs(s.bottom() - box.bottom())});
    best = std::min(best, d);
  }
  return best;
}

}  // namespace nalogar::test
