// How to draw a UPN QR symbol into a PDF: 1,000 pages of one symbol each,
// the symbol drawn as the renderer draws it (one picture of one bit per
// module), as one path of its dark runs, or as one rectangle per run (how
// it was drawn before). CPU seconds, the PDF's size and the PDF operations
// per page tell which costs the writer least.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "core/QrSymbol.h"
#include "platform/report/ReportRenderer.h"

namespace {

using namespace nalogar;

constexpr int kPages = 1000;
constexpr double kSymbolMm = 20.0;

enum Way { Picture, OnePath, Rectangles };

// The dark runs of each row, as rectangles in module units.
QList<QRectF> Runs(const QrMatrix& m) {
  QList<QRectF> runs;
  for (int row = 0; row < m.size; ++row) {
    int col = 0;
    while (col < m.size) {
      if (!m.modules[std::size_t(row * m.size + col)]) {
        ++col;
        continue;
      }
      const int start = col;
      while (col < m.size && m.modules[std::size_t(row * m.size + col)]) ++col;
      runs.append(QRectF(start, row, col - start, 1));
    }
  }
  return runs;
}

void DrawVector(QPainter& painter, const QRectF& box, const QrMatrix& m, Way way) {
  const QList<QRectF> runs = Runs(m);
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(box.width() / m.size, box.height() / m.size);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  if (way == OnePath) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QRectF& run : runs) path.addRect(run);
    painter.drawPath(path);
  } else {
    painter.drawRects(runs.constData(), int(runs.size()));
  }
  painter.restore();
}

void BM_SymbolIntoPdf(benchmark::State& state) {
  const Way way = Way(state.range(0));
  const char* names[] = {"one picture", "one path", "rectangles"};
  state.SetLabel(names[way]);
  std::vector<QrMatrix> symbols;
  for (int i = 0; i < 50; ++i) {
    symbols.push_back(MakeUpnQrSymbol(bench::SampleOrder(i)).matrix);
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("simboli.pdf"));
  const double cpu = bench::ProcessCpuSeconds();
  for (auto _ : state) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double pxPerMm = writer.resolution() / 25.4;
    const QRectF box(20 * pxPerMm, 20 * pxPerMm, kSymbolMm * pxPerMm, kSymbolMm * pxPerMm);
    report::Report page(QStringLiteral("simbol"));
    report::ReportItem item;
    item.name = QStringLiteral("QR");
    item.kind = report::ItemKind::Qr;
    item.anchor = report::Anchor::Page;
    item.box = {20, 20, kSymbolMm, kSymbolMm};
    report::ReportItem& symbol = page.add(item);
    report::PageRenderer renderer(painter);
    for (int p = 0; p < kPages; ++p) {
      if (p > 0) writer.newPage();
      const QrMatrix& m = symbols[std::size_t(p) % symbols.size()];
      if (way == Picture) {
        symbol.modules.picture = report::SymbolPicture(m.size, m.size, m.modules.data());
        renderer.render(page, report::RenderMode::Document);
      } else {
        DrawVector(painter, box, m, way);
      }
    }
  }
  state.counters["cpu_s"] =
      benchmark::Counter(bench::ProcessCpuSeconds() - cpu, benchmark::Counter::kAvgIterations);
  state.counters["pdf_kB"] = QFileInfo(path).size() / 1e3;
}
BENCHMARK(BM_SymbolIntoPdf)
    ->DenseRange(Picture, Rectangles)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
