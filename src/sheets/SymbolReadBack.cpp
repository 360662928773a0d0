#include "sheets/SymbolReadBack.h"

#include "platform/qr/QrReadBack.h"
#include "platform/report/ReportOutput.h"

namespace nalogar {

namespace {

// The light border every reader needs around a symbol, in modules.
constexpr int kQuietModules = 4;

QString PartPlace(OrderPart part) {
  switch (part) {
    case OrderPart::Top:
      return QStringLiteral(u" v zgornjem delu obrazca");
    case OrderPart::Middle:
      return QStringLiteral(u" v srednjem delu obrazca");
    case OrderPart::Bottom:
      return QStringLiteral(u" v spodnjem delu obrazca");
    case OrderPart::Whole:
      break;
  }
  return {};
}

SymbolPipeline::Step& CurrentStep() {
  static SymbolPipeline::Step step = MakeReadBackSymbol;
  return step;
}

}  // namespace

void SetRunSymbolStep(SymbolPipeline::Step step) {
  CurrentStep() = step ? std::move(step) : MakeReadBackSymbol;
}

const SymbolPipeline::Step& RunSymbolStep() { return CurrentStep(); }

QrSymbolResult MakeReadBackSymbol(const PaymentOrder& order) {
  return ReadBackSymbol(MakeUpnQrSymbol(order));
}

QrSymbolResult ReadBackSymbol(QrSymbolResult symbol) {
  if (!symbol.ok() || !HaveSymbolReader()) return symbol;
  const QrMatrix& m = symbol.matrix;
  const QImage picture = report::SymbolPicture(m.size, m.size, m.modules.data());
  if (ReadDrawnSymbol(picture) != symbol.payload) {
    symbol.unreadable = true;
    symbol.error = SymbolFaultMessage(SymbolFault::Unread, OrderPart::Whole);
  }
  return symbol;
}

PageSymbolCheck::PageSymbolCheck() : m_device(1, 1, QImage::Format_RGB32) {
  const int dotsPerMeter = qRound(kScanDpi / 0.0254);
  m_device.setDotsPerMeterX(dotsPerMeter);
  m_device.setDotsPerMeterY(dotsPerMeter);
  m_painter.begin(&m_device);
  m_measure = std::make_unique<report::PageRenderer>(m_painter);
}

PageSymbolCheck::~PageSymbolCheck() {
  m_measure.reset();
  m_painter.end();
}

bool PageSymbolCheck::reads(const report::Report& page, const report::ReportItem& symbol,
                            report::RenderMode mode, const QByteArray& payload) {
  const QRectF box = page.sheetBoxMm(symbol);
  const double quiet = kQuietModules * box.width() / std::max(1, symbol.modules.width);
  const QRectF areaMm = box.adjusted(-quiet, -quiet, quiet, quiet);
  const double pxPerMm = kScanDpi / 25.4;
  const QRectF area(areaMm.left() * pxPerMm, areaMm.top() * pxPerMm, areaMm.width() * pxPerMm,
                    areaMm.height() * pxPerMm);
  bool alone = QRectF(0, 0, report::kA4WidthMm, report::kA4HeightMm).contains(areaMm);
  for (const report::ReportItem& item : page.items()) {
    if (!alone) break;
    // The blank form is the paper itself, whose design leaves the symbol's
    // place clear.
    if (&item == &symbol || !item.enabled || item.screenOnly) continue;
    if (m_measure->inkBox(page, item).intersects(area)) alone = false;
  }
  if (alone) return true;
  return ReadScannedSymbol(report::RenderAreaToImage(page, areaMm, kScanDpi, mode)) == payload;
}

QString SymbolFaultReason(SymbolFault fault, OrderPart part) {
  const QString symbol = QStringLiteral(u"koda QR") + PartPlace(part);
  switch (fault) {
    case SymbolFault::Unread:
      break;
    case SymbolFault::Covered:
      return symbol + QStringLiteral(
                          u" se ob preverjanju ne prebere, ker jo na listu prekriva "
                          u"drugo besedilo ali pa jo zamiki potisnejo čez rob lista");
  }
  return symbol + QStringLiteral(u" se ob preverjanju ne prebere nazaj v podatke naloga");
}

QString SymbolFaultSentence(SymbolFault fault, OrderPart part) {
  QString reason = SymbolFaultReason(fault, part);
  reason[0] = reason[0].toUpper();
  return reason;
}

QString SymbolFaultMessage(SymbolFault fault, OrderPart part) {
  const QString reason = SymbolFaultSentence(fault, part);
  if (fault == SymbolFault::Covered)
    return reason + QStringLiteral(
                        u". Preverite zamike v nastavitvah tiskanja. Natisnjeno ni "
                        u"bilo nič.");
  return reason + QStringLiteral(u", zato ni bilo natisnjeno nič.");
}

}  // namespace nalogar
