#include "forms/qr/Qr1Print.h"

#include <QFileInfo>
#include <QTextDocument>

#include "core/Formats.h"
#include "core/PurposeCodes.h"
#include "core/QrSymbol.h"
#include "platform/report/ReportFonts.h"
#include "platform/report/ReportTargets.h"
#include "platform/rtf/RtfReader.h"
#include "platform/settings/SettingsKeys.h"

namespace nalogar {

namespace {

using report::ItemKind;
using report::ModuleMatrix;
using report::ReportItem;

void SetText(TAiQr1& sheet, const char* name, const QString& text) {
  sheet.item(QString::fromLatin1(name)).text = text;
}

void FillReceipt(TAiQr1& sheet, const PaymentOrder& order) {
  SetText(sheet, "lTPlNaslov1", order.placnik.naziv);
  SetText(sheet, "lTPlNaslov2", order.placnik.naslov);
  SetText(sheet, "lTPlNaslov3", order.placnik.kraj);
  sheet.item(QStringLiteral("mNamen")).lines = QStringList{order.namen};
  SetText(sheet, "lZnesek", FormatPrintedAmount(order.znesek));
  SetText(sheet, "lTIBAN", FormatIban(order.prejemnik.iban));
  SetText(sheet, "lTRef", order.prejemnik.ref1 + QLatin1Char(' ') + order.prejemnik.ref2);
  SetText(sheet, "lTPrNaslov1", order.prejemnik.naziv);
  SetText(sheet, "lTPrNaslov2", order.prejemnik.naslov);
  SetText(sheet, "lTPrNaslov3", order.prejemnik.kraj);
}

void FillEnvelope(TAiQr1& sheet, const PaymentOrder& order, const Qr1PrintSettings& s) {
  const QString lines[] = {order.placnik.naziv, order.placnik.naslov, order.placnik.kraj};
  const char* names[] = {"lNaslov1", "lNaslov2", "lNaslov3"};
  for (int i = 0; i < 3; ++i) {
    ReportItem& line = sheet.item(QString::fromLatin1(names[i]));
    line.enabled = true;
    line.text = lines[i];
    line.moveByPx(s.placnikLevo, s.placnikGor);
  }
}

void FillOrder(TAiQr1& sheet, const PaymentOrder& order) {
  SetText(sheet, "lPlIBAN", FormatIban(order.placnik.iban));
  SetText(sheet, "lPlRef1", order.placnik.ref1);
  SetText(sheet, "lPlRef2", order.placnik.ref2);
  SetText(sheet, "lPlNaslov1", order.placnik.naziv);
  SetText(sheet, "lPlNaslov2", order.placnik.naslov);
  SetText(sheet, "lPlNaslov3", order.placnik.kraj);
  SetText(sheet, "lPrZnesek", FormatPrintedAmount(order.znesek));
  SetText(sheet, "lPlKoda", EffectivePurposeCode(order.kodanamena));
  SetText(sheet, "lPlNamen", order.namen);
  SetText(sheet, "lRokPlacila", FormatPrintedDate(order.rok));
  SetText(sheet, "lPrIBAN", FormatIban(order.prejemnik.iban));
  SetText(sheet, "lPrRef1", order.prejemnik.ref1);
  SetText(sheet, "lPrRef2", order.prejemnik.ref2);
  SetText(sheet, "lPrNaslov1", order.prejemnik.naziv);
  SetText(sheet, "lPrNaslov2", order.prejemnik.naslov);
  SetText(sheet, "lPrNaslov3", order.prejemnik.kraj);
}

void SwitchMarks(TAiQr1& sheet, const PaymentOrder& order) {
  sheet.item(QStringLiteral("lPlPolog")).enabled = order.polog;
  sheet.item(QStringLiteral("lPlDvig")).enabled = order.dvig;
  sheet.item(QStringLiteral("lPlNujno")).enabled = order.nujno;
  sheet.item(QStringLiteral("lRokPlacila")).enabled = order.tiskajRok;
  if (order.znesek.isZero()) {
    sheet.item(QStringLiteral("lZnesek")).enabled = false;
    sheet.item(QStringLiteral("lPrZnesek")).enabled = false;
  }
}

// Every text of the sheet moves with the general offset, the QR symbol with
// the general and its own; the blank form and the letter stay put.
void ApplyOffsets(TAiQr1& sheet, const Qr1PrintSettings& s) {
  for (ReportItem* text : sheet.textItems()) text->moveByPx(s.zamikLevo, s.zamikGor);
  sheet.item(QStringLiteral("imgQR"))
      .moveByPx(s.zamikLevo + s.zamikQRLevo, s.zamikGor + s.zamikQRGor);
}

ModuleMatrix ToModules(const QrMatrix& matrix) {
  return ModuleMatrix{matrix.size, matrix.size, matrix.modules};
}

void AttachLetter(TAiQr1& sheet, const Qr1PageOptions& options, const Qr1PrintSettings& s,
                  QStringList& warnings) {
  if (!options.pripniRtf || options.rtfPath.isEmpty()) return;
  if (!QFileInfo(options.rtfPath).isFile()) {
    warnings << QStringLiteral(u"Izbran RTF dokument ne obstaja.");
    return;
  }
  QString error;
  std::optional<RtfDocument> rtf = ReadRtfFile(options.rtfPath, &error);
  if (!rtf) {
    warnings << error;
    return;
  }
  warnings << rtf->problems;
  ReportItem& letter = sheet.item(QStringLiteral("QRRichText"));
  rtf->document->setDefaultFont(report::ResolveFont(letter.font));
  letter.document = std::shared_ptr<QTextDocument>(std::move(rtf->document));
  letter.setLeftPx(s.robLevo);
  letter.setTopPx(s.robZgoraj);
  letter.setWidthPx(TAiQr1::kPageWidthPx - s.robLevo - s.robDesno);
  letter.setHeightPx(TAiQr1::kRichTextBottomPx - s.robZgoraj - s.robSpodaj);
  // Grey shows the box's edges in the preview while the margins are tuned.
  if (s.robSivo) letter.background = QColor(221, 221, 221);
}

}  // namespace

Qr1PrintSettings Qr1PrintSettings::Read() {
  const SettingsStore store;
  namespace k = keys::qr1;
  Qr1PrintSettings s;
  s.zamikLevo = store.Read(k::ZamikLevo);
  s.zamikGor = store.Read(k::ZamikGor);
  s.zamikQRLevo = store.Read(k::ZamikQRLevo);
  s.zamikQRGor = store.Read(k::ZamikQRGor);
  s.predogled = store.Read(k::Predogled);
  s.placnikLevo = store.Read(k::PlacnikLevo);
  s.placnikGor = store.Read(k::PlacnikGor);
  s.robZgoraj = store.Read(k::RobZgoraj);
  s.robLevo = store.Read(k::RobLevo);
  s.robDesno = store.Read(k::RobDesno);
  s.robSpodaj = store.Read(k::RobSpodaj);
  s.robSivo = store.Read(k::RobSivo);
  return s;
}

Qr1Sheet BuildQr1Sheet(const PaymentOrder& order, const Qr1PageOptions& options,
                       const Qr1PrintSettings& settings) {
  if (!IsValidPurposeCode(EffectivePurposeCode(order.kodanamena))) {
    Qr1Sheet refused;
    refused.error = PrintProblem{PurposeCodeErrorText(), DialogKind::Error};
    return refused;
  }
  return BuildQr1Sheet(order, options, settings, MakeUpnQrSymbol(order));
}

Qr1Sheet BuildQr1Sheet(const PaymentOrder& order, const Qr1PageOptions& options,
                       const Qr1PrintSettings& settings, const QrSymbolResult& symbol) {
  Qr1Sheet result;
  if (!IsValidPurposeCode(EffectivePurposeCode(order.kodanamena))) {
    result.error = PrintProblem{PurposeCodeErrorText(), DialogKind::Error};
    return result;
  }
  auto sheet = std::make_unique<TAiQr1>();
  FillReceipt(*sheet, order);
  if (options.tiskajNaslov) FillEnvelope(*sheet, order, settings);
  FillOrder(*sheet, order);
  SwitchMarks(*sheet, order);
  ApplyOffsets(*sheet, settings);

  if (!symbol.ok()) {
    result.error = PrintProblem{symbol.error, DialogKind::Error};
    return result;
  }
  sheet->item(QStringLiteral("imgQR")).modules = ToModules(symbol.matrix);

  AttachLetter(*sheet, options, settings, result.warnings);
  result.layout = std::move(sheet);
  return result;
}

std::optional<PrintProblem> PrintQr1(const PaymentOrder& order, const Qr1PageOptions& options) {
  const Qr1PrintSettings settings = Qr1PrintSettings::Read();
  Qr1Sheet sheet = BuildQr1Sheet(order, options, settings);
  if (sheet.error) return sheet.error;
  for (const QString& warning : sheet.warnings) ShowDialog(warning, DialogKind::Warning, true);

  report::PrintSink& sink = report::ActivePrintSink();
  report::PrintResult result;
  if (settings.predogled) {
    sheet.layout->item(QStringLiteral("QRImageBG")).enabled = true;
    result = sink.preview(*sheet.layout);
  } else {
    result = sink.print(*sheet.layout);
  }
  if (result) return PrintProblem{result->text, DialogKind::Error};
  return std::nullopt;
}

}  // namespace nalogar
