#pragma once
// Independent readers of what the report engine printed: poppler's
// pdftotext (word boxes) and pdftoppm (raster). Header-only, shared by the
// engine's and the layouts' tests.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "platform/report/ReportModel.h"

namespace nalogar::test {

struct PdfWord {
  QString text;
  double left;  // mm from the sheet's left edge
  double top;   // mm from the sheet's top edge
  double right;
  double bottom;
};

// The poppler tool, or a failed test that says what to install.
inline bool HavePopplerTool(const char* tool) {
  if (!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return true;
  ADD_FAILURE() << tool << " is missing: install poppler-utils to read the printed PDF back";
  return false;
}

inline std::vector<PdfWord> ReadPdfWords(const QString& pdf, int page = 1) {
  if (!HavePopplerTool("pdftotext")) return {};
  QProcess p;
  p.start(QStringLiteral("pdftotext"),
          {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
           QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
  p.waitForFinished(60000);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  constexpr double kMmPerPt = 25.4 / 72.0;
  std::vector<PdfWord> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    QString text = m.captured(5);
    text.replace(QLatin1String("&amp;"), QLatin1String("&"))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""));
    words.push_back({text, m.captured(1).toDouble() * kMmPerPt, m.captured(2).toDouble() * kMmPerPt,
                     m.captured(3).toDouble() * kMmPerPt, m.captured(4).toDouble() * kMmPerPt});
  }
  return words;
}

inline const PdfWord* FindWord(const std::vector<PdfWord>& words, const QString& text) {
  for (const PdfWord& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

// How far the word that starts a text item (or ends it, right-aligned) lies
// from that corner of the item's box on the sheet, in mm; the nearest of the
// words alike counts. Huge when no word is alike.
inline double DistanceToItem(const std::vector<PdfWord>& words, const report::Report& sheet,
                             const report::ReportItem& item) {
  const QString text = item.kind == report::ItemKind::Memo ? item.lines.value(0) : item.text;
  const bool right = item.align == report::HAlign::Right;
  const QString word =
      right ? text.section(QLatin1Char(' '), -1) : text.section(QLatin1Char(' '), 0, 0);
  const QRectF box = sheet.sheetBoxMm(item);
  double best = 1e9;
  for (const PdfWord& w : words) {
    if (w.text != word) continue;
    const double dx = right ? w.right - box.right() : w.left - box.left();
    best = std::min(best, std::hypot(dx, w.top - box.top()));
  }
  return best;
}

inline QImage RasterizePdf(const QString& pdf, int dpi, int page = 1) {
  if (!HavePopplerTool("pdftoppm")) return {};
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  QProcess::execute(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                     QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace nalogar::test
