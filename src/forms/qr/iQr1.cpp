#include "forms/qr/iQr1.h"

#include <QSvgRenderer>
#include <QTextDocument>

#include "platform/report/ReportFonts.h"
#include "platform/settings/MakerAddresses.h"

// The form's picture is compiled into this static library; its resource
// must be registered by name before first use.
static void InitQr1FormResource() { Q_INIT_RESOURCE(iQr1Form); }

namespace nalogar {

namespace {

using report::Anchor;
using report::FontSpec;
using report::HAlign;
using report::ItemKind;
using report::ReportItem;

const FontSpec kReceipt{QStringLiteral("Courier New"), 7, true};
const FontSpec kOrder{QStringLiteral("Courier New"), 10, true};
const FontSpec kMark{QStringLiteral("Courier New"), 9, true};
const FontSpec kWeb{QStringLiteral("Arial"), 5, false};
const FontSpec kEnvelope{QStringLiteral("Segoe UI Semibold"), 10, true};

ReportItem Label(const char* name, double l, double t, double w, double h, const FontSpec& font) {
  ReportItem i;
  i.name = QString::fromLatin1(name);
  i.kind = ItemKind::Label;
  i.box = {l, t, w, h};
  i.font = font;
  return i;
}

// An "X" in a mark's box, sized to its text; switched on by the print.
ReportItem Mark(const char* name, double l, double t, double w, double h) {
  ReportItem i = Label(name, l, t, w, h, kMark);
  i.text = QStringLiteral("X");
  i.autoSize = true;
  i.enabled = false;
  return i;
}

// One line of the payer's address for a window envelope, on the page.
ReportItem EnvelopeLine(const char* name, double t) {
  ReportItem i = Label(name, 26.5, t, 0.0, 4.8, kEnvelope);
  i.anchor = Anchor::Page;
  i.autoSize = true;
  i.enabled = false;
  return i;
}

// The blank form is parsed once and shared by every sheet of the run.
std::shared_ptr<QSvgRenderer> FormPicture() {
  static const std::shared_ptr<QSvgRenderer> picture = [] {
    InitQr1FormResource();
    return std::make_shared<QSvgRenderer>(QStringLiteral(":/forms/qr/iQr1Form.svg"));
  }();
  return picture;
}

// "www.example.si" from "https://www.example.si/".
QString PrintedWebAddress() {
  QString web = ReadMakerAddresses().webSite;
  for (const char* scheme : {"https://", "http://"})
    if (web.startsWith(QLatin1String(scheme))) web.remove(0, int(qstrlen(scheme)));
  while (web.endsWith(QLatin1Char('/'))) web.chop(1);
  return web;
}

}  // namespace

TAiQr1::TAiQr1() : Report(QStringLiteral("EnojniUPN")) {
  setTopMarginMm(kFormTopMm);
  setBand(report::BandKind::Title, 101.1);

  ReportItem background;
  background.name = QStringLiteral("QRImageBG");
  background.kind = ItemKind::Image;
  background.box = {0.0, 0.0, 210.1, 99.5};
  background.screenOnly = true;
  background.enabled = false;
  background.vectorImage = FormPicture();
  add(std::move(background));

  // The receipt.
  add(Label("lTPlNaslov1", 5.3, 6.3, 49.2, 3.4, kReceipt));
  add(Label("lTPlNaslov2", 5.3, 10.1, 49.2, 3.4, kReceipt));
  add(Label("lTPlNaslov3", 5.3, 13.8, 49.2, 3.4, kReceipt));
  ReportItem namen = Label("mNamen", 5.3, 23.0, 49.2, 6.1, kReceipt);
  namen.kind = ItemKind::Memo;
  add(std::move(namen));
  add(Label("lZnesek", 18.0, 34.7, 36.5, 3.4, kReceipt));
  add(Label("lTIBAN", 5.3, 43.7, 49.2, 3.4, kReceipt));
  add(Label("lTRef", 5.3, 50.3, 49.2, 3.4, kReceipt));
  add(Label("lTPrNaslov1", 5.3, 60.1, 49.2, 3.4, kReceipt));
  add(Label("lTPrNaslov2", 5.3, 63.8, 49.2, 3.4, kReceipt));
  add(Label("lTPrNaslov3", 5.3, 67.5, 49.2, 3.4, kReceipt));
  ReportItem web = Label("QRLabel1", 5.3, 92.6, 17.5, 2.1, kWeb);
  web.align = HAlign::Right;
  web.text = PrintedWebAddress();
  add(std::move(web));

  ReportItem qr;
  qr.name = QStringLiteral("imgQR");
  qr.kind = ItemKind::Qr;
  qr.box = {67.2, 9.5, 32.5, 32.5};
  add(std::move(qr));

  // The order proper.
  add(Label("lPlIBAN", 107.4, 5.8, 69.1, 4.5, kOrder));
  add(Mark("lPlPolog", 185.5, 6.3, 2.1, 4.5));
  add(Mark("lPlDvig", 197.1, 6.3, 2.1, 4.5));
  add(Label("lPlRef1", 107.4, 13.8, 12.2, 4.5, kOrder));
  add(Label("lPlRef2", 125.1, 13.8, 80.4, 4.5, kOrder));
  add(Label("lPlNaslov1", 107.4, 22.5, 98.2, 4.5, kOrder));
  add(Label("lPlNaslov2", 107.4, 27.0, 98.2, 4.5, kOrder));
  add(Label("lPlNaslov3", 107.4, 31.5, 98.2, 4.5, kOrder));
  add(Label("lPrZnesek", 114.6, 40.5, 37.8, 4.5, kOrder));
  add(Mark("lPlNujno", 197.1, 40.7, 2.1, 4.5));
  add(Label("lPlKoda", 64.3, 48.9, 12.2, 4.5, kOrder));
  add(Label("lPlNamen", 81.2, 48.9, 92.3, 4.5, kOrder));
  add(Label("lRokPlacila", 176.2, 48.9, 28.3, 4.5, kOrder));
  add(Label("lPrIBAN", 64.3, 58.2, 124.6, 4.5, kOrder));
  add(Label("lPrRef1", 64.3, 66.1, 13.5, 4.5, kOrder));
  add(Label("lPrRef2", 80.7, 66.1, 81.8, 4.5, kOrder));
  add(Label("lPrNaslov1", 64.3, 74.6, 98.2, 4.5, kOrder));
  add(Label("lPrNaslov2", 64.3, 79.1, 98.2, 4.5, kOrder));
  add(Label("lPrNaslov3", 64.3, 83.6, 98.2, 4.5, kOrder));

  // Above the form: the attached letter, then the envelope address over it.
  ReportItem letter;
  letter.name = QStringLiteral("QRRichText");
  letter.kind = ItemKind::RichText;
  letter.anchor = Anchor::Page;
  letter.box = {10.6, 10.6, 189.4, 177.5};
  letter.font = {QStringLiteral("Courier New"), 12, false};
  add(std::move(letter));
  add(EnvelopeLine("lNaslov1", 52.9));
  add(EnvelopeLine("lNaslov2", 58.2));
  add(EnvelopeLine("lNaslov3", 66.1));
}

}  // namespace nalogar
