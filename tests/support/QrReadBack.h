#pragma once

#include <QByteArray>
#include <QString>

#include <QImage>

#include "core/QrSymbol.h"
#include "platform/report/ReportModel.h"

namespace nalogar::test {

// What an independent reader finds in a symbol.
struct DecodedQr {
  bool found = false;
  QByteArray bytes;  // the raw content, no character set applied
  bool hasEci4 = false;
  QString ecLevel;
};

// Renders the matrix with a quiet zone and reads it back with zxing-cpp.
DecodedQr DecodeQrMatrix(const QrMatrix& matrix);

// The modules a symbol's picture shows, as a matrix.
QrMatrix MatrixOf(const report::ModuleMatrix& modules);

// The first QR symbol zxing-cpp finds on a picture (a rasterised page), with
// where its top-left corner lies in millimetres at the picture's dpi.
struct FoundQr {
  bool found = false;
  QByteArray bytes;
  double leftMm = 0.0;
  double topMm = 0.0;
};
FoundQr FindQrOnPage(const QImage& page, int dpi);

}  // namespace nalogar::test
