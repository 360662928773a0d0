#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>

#include "core/PaymentOrder.h"
#include "core/PurposeCodes.h"
#include "core/QrSymbol.h"
#include "platform/report/ReportRenderer.h"
#include "sheets/PrintSettings.h"
#include "sheets/SheetLayout.h"
#include "sheets/SymbolPipeline.h"

// Every symbol is read back by an independent reader before it leaves: as
// it is drawn, when it is made, and where its sheet puts it, when something
// else on the sheet may cover it or it leaves the sheet's edges.
namespace nalogar {

// Why a symbol does not read back.
enum class SymbolFault {
  Unread,   // its picture does not give back its payload
  Covered,  // where the sheet puts it: something lies over it, or it leaves the sheet
};

// The resolution a symbol on a sheet is read back at: a bank's scanner's.
inline constexpr double kScanDpi = 300.0;

// A symbol made, drawn as its picture and read back from that very picture,
// which the page then draws. One that does not give back its payload byte
// for byte comes back unreadable, with its reason.
MadeSymbol ReadBackSymbol(const QrSymbolResult& made);
// The order's symbol, read back: what runs make their symbols with.
MadeSymbol MakeReadBackSymbol(const PaymentOrder& order);

// The step the runs' symbol pipelines take: MakeReadBackSymbol, or for a
// while another (a test's that damages symbols; a benchmark's that makes
// them without reading back). An empty step goes back to
// MakeReadBackSymbol. Change it only while no run is printing.
void SetRunSymbolStep(SymbolPipeline::Step step);
const SymbolPipeline::Step& RunSymbolStep();

// Reads symbols back where their pages put them. A symbol wholly on the
// sheet with nothing else near it prints as its picture, which was read
// back when it was made; one that something may cover, or that leaves the
// sheet, is drawn with the page around it at a scanner's resolution and
// read again. One check serves the pages of a run, on the drawing thread.
class PageSymbolCheck {
 public:
  PageSymbolCheck();
  ~PageSymbolCheck();
  PageSymbolCheck(const PageSymbolCheck&) = delete;
  PageSymbolCheck& operator=(const PageSymbolCheck&) = delete;

  // Whether `symbol`, an item of `page`, reads back as `payload` where it
  // stands when the page is drawn in `mode`.
  bool reads(const report::Report& page, const report::ReportItem& symbol, report::RenderMode mode,
             const QByteArray& payload);

 private:
  QImage m_device;  // the scanner's resolution, for measuring
  QPainter m_painter;
  std::unique_ptr<report::PageRenderer> m_measure;
};

// Where the symbols of a sheet may be covered, told from the layout's boxes
// moved by the offsets, before any page is built: a symbol with nothing near
// its box and wholly on the sheet prints as its picture, which was read back
// when it was made, so its page need not be built to read it again. The
// boxes are taken generously (a text sized to its text as reaching the
// sheet's edge, every mark as set, every part as filled), so what passes
// here passes PageSymbolCheck too.
class SymbolRisk {
 public:
  SymbolRisk(const CheckedLayout& layout, const PrintSettings& settings, report::RenderMode mode);

  // Whether the symbol of part `part`, of `modules` modules a side, may be
  // covered or leave the sheet on a sheet with or without a letter and an
  // envelope address.
  bool mayBeCovered(int part, int modules, bool letter, bool envelope) const;

 private:
  struct Box {
    QRectF mm;
    int part = 0;
    bool symbol = false;
    bool letter = false;    // printed only with a letter
    bool envelope = false;  // printed only with the envelope address
  };
  std::vector<Box> m_boxes;
};

// Why a symbol was refused, as it stands beside a payer's name: "koda QR v
// zgornjem delu obrazca se ob preverjanju …".
QString SymbolFaultReason(SymbolFault fault, OrderPart part);
// Why a payer's order in part `own` of a sheet was left out when the symbol
// of another part, `failing`, does not read back: "nalog v zgornjem delu
// obrazca ni bil natisnjen, ker se na istem listu koda QR v srednjem …".
QString NeighbourFaultReason(SymbolFault fault, OrderPart own, OrderPart failing);
// The same as a sentence: "Koda QR … se ob preverjanju …".
QString SymbolFaultSentence(SymbolFault fault, OrderPart part);
// The sentence as a window tells it, with what was done about it.
QString SymbolFaultMessage(SymbolFault fault, OrderPart part);

}  // namespace nalogar
