#include "sheets/SymbolReadBack.h"

#include "platform/qr/QrReadBack.h"
#include "platform/report/ReportOutput.h"
#include "sheets/SheetFill.h"

#include <algorithm>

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

MadeSymbol MakeReadBackSymbol(const PaymentOrder& order) {
  return ReadBackSymbol(MakeUpnQrSymbol(order));
}

MadeSymbol ReadBackSymbol(const QrSymbolResult& made) {
  MadeSymbol symbol = DrawnSymbol(made);
  if (!symbol.ok() || !HaveSymbolReader()) return symbol;
  if (ReadDrawnSymbol(symbol.modules.picture) != symbol.payload) {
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
  const double quiet = kQuietModules * box.width() / std::max(1, symbol.modules.width());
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

namespace {

// The most a text may reach past its box, as PageRenderer::inkBox allows.
constexpr double kOverhangMm = 0.5;
// A line of text is about this many times its font's size high.
constexpr double kLineHeight = 1.25;
constexpr double kMmPerPoint = 25.4 / 72.0;

// Where an item may put ink on the sheet, in mm, taken generously.
QRectF GenerousInkBox(const report::Report& page, const report::ReportItem& item) {
  QRectF box = page.sheetBoxMm(item);
  if (item.isText()) {
    box.setBottom(
        std::max(box.bottom(), box.top() + item.font.pointSize * kMmPerPoint * kLineHeight));
    // A text as wide as its text may reach the sheet's edge.
    if (item.autoSize) {
      if (item.align == report::HAlign::Right)
        box.setLeft(0.0);
      else
        box.setRight(report::kA4WidthMm);
    }
  }
  return box.adjusted(-kOverhangMm, -kOverhangMm, kOverhangMm, kOverhangMm);
}

}  // namespace

SymbolRisk::SymbolRisk(const CheckedLayout& layout, const PrintSettings& settings,
                       report::RenderMode mode) {
  Sheet sheet(layout);
  if (mode != report::RenderMode::Document) ApplyOffsets(sheet, settings);
  const std::vector<ItemSpec>& rows = layout.table().items;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const report::ReportItem& item = sheet.item(row);
    if (item.screenOnly) continue;  // the blank form: the paper itself
    const Field field = rows[row].field;
    Box box;
    box.part = item.part;
    box.symbol = item.kind == report::ItemKind::Qr;
    box.mm = box.symbol ? sheet.page().sheetBoxMm(item) : GenerousInkBox(sheet.page(), item);
    box.letter = field == Field::Letter;
    box.envelope = field == Field::EnvelopeNaziv || field == Field::EnvelopeNaslov ||
                   field == Field::EnvelopeKraj;
    m_boxes.push_back(box);
  }
}

bool SymbolRisk::mayBeCovered(int part, int modules, bool letter, bool envelope) const {
  const auto symbol = std::find_if(m_boxes.begin(), m_boxes.end(),
                                   [part](const Box& b) { return b.symbol && b.part == part; });
  if (symbol == m_boxes.end()) return true;
  const double quiet = kQuietModules * symbol->mm.width() / std::max(1, modules);
  const QRectF area = symbol->mm.adjusted(-quiet, -quiet, quiet, quiet);
  if (!QRectF(0, 0, report::kA4WidthMm, report::kA4HeightMm).contains(area)) return true;
  for (const Box& other : m_boxes) {
    if (&other == &*symbol || (other.letter && !letter) || (other.envelope && !envelope)) continue;
    if (other.mm.intersects(area)) return true;
  }
  return false;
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

QString NeighbourFaultReason(SymbolFault fault, OrderPart own, OrderPart failing) {
  const QString order =
      QStringLiteral(u"nalog") + PartPlace(own) + QStringLiteral(u" ni bil natisnjen, ker ");
  const QString symbol = QStringLiteral(u"koda QR") + PartPlace(failing);
  switch (fault) {
    case SymbolFault::Unread:
      break;
    case SymbolFault::Covered:
      return order + QStringLiteral(u"na istem listu kodo QR") + PartPlace(failing) +
             QStringLiteral(u" prekriva drugo besedilo ali pa jo zamiki potisnejo čez rob lista");
  }
  return order + QStringLiteral(u"se na istem listu ") + symbol +
         QStringLiteral(u" ob preverjanju ne prebere nazaj v podatke naloga");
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
