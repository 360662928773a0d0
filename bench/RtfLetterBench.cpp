// The worst letters a user (or a hostile file) can attach above the single QR
// form, from the file to a finished PDF page: read, laid out in the letter's
// box and drawn. Peak memory is measured per case (the peak is reset before
// each one).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <iterator>
#include <string>

#include "platform/report/ReportOutput.h"
#include "sheets/SheetRun.h"

#include "BenchSupport.h"

namespace {

using namespace nalogar;

QByteArray Repeat(const QByteArray& piece, qint64 size) {
  QByteArray out;
  out.reserve(size + piece.size());
  while (out.size() < size) out += piece;
  return out;
}

QByteArray Letter(const QByteArray& body) { return "{\\rtf1\\ansi " + body + "}"; }

struct Case {
  const char* name;
  QByteArray (*rtf)();
};

constexpr qint64 MB = 1024 * 1024;

QByteArray NarrowCells(const QByteArray& rowStart) {
  const QByteArray cell = "\\pard\\intbl " + QByteArray(20000, 'w') + "\\cell";
  return Letter(Repeat(rowStart + cell + cell + cell + "\\row ", 15 * MB));
}

const Case kCases[] = {
    {"one word of 1 MB", [] { return Letter(QByteArray(MB, 'x')); }},
    {"one word of 5 MB", [] { return Letter(QByteArray(5 * MB, 'x')); }},
    {"one word of 15 MB, 1 pt", [] { return Letter("\\fs2 " + QByteArray(15 * MB, 'x')); }},
    {"15 MB of short paragraphs", [] { return Letter(Repeat("beseda beseda\\par ", 15 * MB)); }},
    {"15 MB of empty paragraphs", [] { return Letter(Repeat("\\par", 15 * MB)); }},
    {"15 MB in one paragraph of words", [] { return Letter(Repeat("beseda ", 15 * MB)); }},
    {"long words in narrow cells",
     [] { return NarrowCells("\\trowd\\cellx300\\cellx600\\cellx900"); }},
    {"long words in the narrowest cells",
     [] { return NarrowCells("\\trowd\\cellx15\\cellx30\\cellx45"); }},
    {"15 MB skipped (document data)",
     [] { return Letter("{\\*\\datastore " + Repeat("0a1b", 15 * MB) + "}"); }},
    {"a file of 50 MB", [] { return Letter(Repeat("beseda beseda\\par ", 50 * MB)); }},
};

void BM_LetterToPdf(benchmark::State& state) {
  const Case& c = kCases[state.range(0)];
  state.SetLabel(c.name);
  QTemporaryDir dir;
  const QString rtf = dir.filePath("pismo.rtf");
  QFile file(rtf);
  {
    const QByteArray bytes = c.rtf();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      state.SkipWithError("cannot write the letter");
      return;
    }
  }
  file.close();
  const QString pdf = dir.filePath("list.pdf");
  PaymentOrder order;
  order.kodanamena = QStringLiteral("OTHR");
  SheetOrders sheet = SheetOrders::Of(FormPart(order));
  sheet.letter = rtf;
  bench::ResetPeakRss();
  QStringList told;
  for (auto _ : state) {
    PreparedRun prepared = PrepareSheetRun(Form("qr1"), {sheet}, {});
    if (prepared.refusal) {
      told = QStringList{prepared.refusal->message};
    } else {
      told = prepared.warningTexts();
      if (!report::WritePdf(*prepared.run, pdf).ok()) state.SkipWithError("no page");
    }
  }
  state.counters["file_MB"] = double(file.size()) / MB;
  state.counters["peak_RSS_MB"] = bench::ProcStatusMb("VmHWM");
  state.counters["refused"] = told.join(' ').contains("prevelik") ? 1 : 0;
  state.counters["cut"] = told.join(' ').contains("izpuščen") ? 1 : 0;
}
BENCHMARK(BM_LetterToPdf)
    ->DenseRange(0, std::size(kCases) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return nalogar::bench::RunBenchmarks(argc, argv); }
