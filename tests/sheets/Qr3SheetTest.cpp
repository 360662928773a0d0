/*
 * Tests the triple sheet "qr3", where each of three parts carries its own order and QR symbol.
 * Build puts optional parts into one sheet, a missing part being blank, then prepares the run and
 * draws its first page. ThreeOrders gives each part a different payer name, reference and amount,
 * so a part showing another's values fails a check. The tests cover the prototype's table
 * positions and fonts, per-part offsets, per-part filling with each symbol decoded against its own
 * payload, blank parts, and refusals that name their part.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/UpnQrPayload.h"
#include "sheets/SheetRun.h"
#include "sheets/iQr3.h"
#include "support/QrReadBack.h"
#include "support/SampleOrders.h"

namespace nalogar {
namespace {

using report::Report;
using report::ReportItem;
using test::FullOrder;
// One layout pixel in millimetres at 96 per inch; offsets in PrintSettings are in these pixels.
constexpr double kPx = 25.4 / 96;

// One triple sheet built by the run every print path uses.
struct Built {
  PreparedRun prepared;
  const Report* page = nullptr;
  QString error;

  const ReportItem& item(const QString& name) const { return page->item(name); }
};

// Entry i fills part i + 1; a vector shorter than three leaves the remaining parts blank.
Built Build(std::vector<std::optional<FormPart>> parts, const PrintSettings& settings = {}) {
  SheetOrders sheet;
  sheet.parts = std::move(parts);
  Built built;
  built.prepared = PrepareSheetRun(Form("qr3"), {sheet}, settings);
  if (built.prepared.run) built.page = built.prepared.run->page(0, built.error);
  return built;
}

// Three different orders, so a part showing another part's values shows.
std::vector<std::optional<FormPart>> ThreeOrders() {
  std::vector<std::optional<FormPart>> parts;
  for (int i = 1; i <= 3; ++i) {
    PaymentOrder o = FullOrder();
    o.placnik.naziv = QStringLiteral(u"Plačnik %1").arg(i);
    o.prejemnik.ref2 = QStringLiteral("2024-%1").arg(i);
    o.znesek = Money::FromCents(100 * i);
    // Amounts are 1.00, 2.00 and 3.00 EUR, and references 2024-1 to 2024-3.
    parts.emplace_back(FormPart(o));
  }
  return parts;
}

TEST(Qr3Layout, ElementsOfTheTableWithTheirPartsAndFonts) {
  const Report& page = TAiQr3().prototype();
  // 31 elements in each of the three parts, and the blank form.
  EXPECT_EQ(page.items().size(), 1u + 3 * 31);
  const struct {
    const char* name;
    int part;
    double left, top, width, height, points;
  } rows[] = {
      {"lTPlNaslov1", 1, 4.8, 8.2, 49.2, 3.4, 7},   {"l3TPlNaslov1", 3, 4.8, 206.4, 49.2, 3.4, 7},
      {"m2Namen", 2, 4.8, 123.3, 49.2, 7.1, 7},     {"lWww2", 2, 4.8, 191.6, 17.5, 2.1, 5},
      {"l3PlIBAN", 3, 106.9, 205.1, 70.6, 4.5, 10}, {"imgQR2", 2, 66.1, 109.0, 32.5, 32.5, 0},
      {"l2PlNujno", 2, 197.1, 140.8, 2.1, 4.5, 9},  {"l3PlKoda", 3, 63.8, 248.2, 13.2, 4.5, 10},
      {"l3PlNamen", 3, 81.2, 248.2, 90.2, 4.5, 10}, {"l3PrRef1", 3, 63.8, 265.1, 11.6, 4.5, 10},
      {"l3PrRef2", 3, 81.0, 265.4, 81.0, 4.5, 10},  {"QRImageBG", 0, 0.0, 1.3, 210.1, 297.1, 0},
  };
  // Boxes are compared to 1e-9, so the listed millimetres must equal the table's own values; a
  // points value of 0 marks an image and skips the font check.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ReportItem& item = page.item(QString::fromLatin1(row.name));
    EXPECT_EQ(item.part, row.part);
    const QRectF box = page.sheetBoxMm(item);
    EXPECT_NEAR(box.left(), row.left, 1e-9);
    EXPECT_NEAR(box.top(), row.top, 1e-9);
    EXPECT_NEAR(box.width(), row.width, 1e-9);
    EXPECT_NEAR(box.height(), row.height, 1e-9);
    if (row.points > 0) {
      EXPECT_EQ(item.font.pointSize, row.points);
    }
  }
  // The payment marks start disabled and sized to their text; filling enables them per order.
  for (const char* mark : {"lPlPolog", "l2PlDvig", "l3PlNujno"}) {
    EXPECT_FALSE(page.item(QString::fromLatin1(mark)).enabled) << mark;
    EXPECT_TRUE(page.item(QString::fromLatin1(mark)).autoSize) << mark;
  }
  EXPECT_EQ(page.title(), QStringLiteral("TrojniUPN"));
}

// Each part item moves by the general offset plus its own part's pair, and a symbol moves by the
// QR pair as well; the part-0 blank form never moves.
TEST(Qr3Layout, OffsetsMoveEachPartByItsOwnPairAndTheSymbolsByTheQrPairToo) {
  PrintSettings s;
  s.general = {10, 4};
  s.qr = {3, -2};
  s.parts = {Offset{0, 1}, Offset{-4, 0}, Offset{2, -7}};
  const Report& fresh = TAiQr3().prototype();
  const Built sheet = Build(ThreeOrders(), s);
  ASSERT_TRUE(sheet.page) << sheet.error.toStdString();
  for (const ReportItem& item : fresh.items()) {
    SCOPED_TRACE(item.name.toStdString());
    double dx = 0, dy = 0;
    if (item.part > 0) {
      dx = s.general.left + s.part(item.part).left;
      dy = s.general.down + s.part(item.part).down;
      if (item.kind == report::ItemKind::Qr) {
        dx += s.qr.left;
        dy += s.qr.down;
      }
    }
    const QRectF before = fresh.sheetBoxMm(item);
    const QRectF after = sheet.page->sheetBoxMm(sheet.item(item.name));
    EXPECT_NEAR(after.left() - before.left(), dx * kPx, 1e-9);
    EXPECT_NEAR(after.top() - before.top(), dy * kPx, 1e-9);
  }
  // The middle part's texts move 6 layout pixels right, its symbol 9.
  EXPECT_NEAR(sheet.item(QStringLiteral("l2PlIBAN")).box.left, 106.9 + 6 * kPx, 1e-9);
  EXPECT_NEAR(sheet.item(QStringLiteral("imgQR2")).box.left, 66.1 + 9 * kPx, 1e-9);
  // Part 1's symbol: general 10 + part 0 + QR 3 = 13 pixels.
  EXPECT_NEAR(sheet.item(QStringLiteral("imgQR1")).box.left, 66.1 + 13 * kPx, 1e-9);
}

TEST(Qr3Fill, EachPartShowsItsOwnOrderAndSymbol) {
  std::vector<std::optional<FormPart>> parts = ThreeOrders();
  // Part 2 has no printed amount or deadline, yet its symbol must still decode to its own payload
  // with a zero amount.
  parts[1]->order.znesek = Money();  // no amount printed, zero in the symbol
  parts[1]->order.tiskajRok = false;
  parts[2]->order.dvig = true;
  parts[2]->order.nujno = false;
  const Built sheet = Build(parts);
  ASSERT_TRUE(sheet.page) << sheet.error.toStdString();
  const auto text = [&](const char* name) { return sheet.item(QString::fromLatin1(name)).text; };
  const auto on = [&](const char* name) { return sheet.item(QString::fromLatin1(name)).enabled; };
  EXPECT_EQ(text("lTPlNaslov1"), QStringLiteral(u"Plačnik 1"));
  EXPECT_EQ(text("l2PlNaslov1"), QStringLiteral(u"Plačnik 2"));
  EXPECT_EQ(text("l3TPlNaslov1"), QStringLiteral(u"Plačnik 3"));
  EXPECT_EQ(text("l3TRef"), QStringLiteral("SI12 2024-3"));
  EXPECT_EQ(text("l2PlKoda"), QStringLiteral("GDSV"));
  EXPECT_TRUE(on("lZnesek") && on("lPrZnesek") && on("l3Znesek"));
  EXPECT_FALSE(on("l2Znesek") || on("l2PrZnesek"));
  EXPECT_TRUE(on("lRokPlacila") && on("l3RokPlacila"));
  EXPECT_FALSE(on("l2RokPlacila"));
  EXPECT_EQ(text("l3RokPlacila"), QStringLiteral("31.03.2025"));
  EXPECT_TRUE(on("l3PlPolog") && on("l3PlDvig") && on("lPlNujno"));
  EXPECT_FALSE(on("lPlDvig") || on("l3PlNujno"));
  // Each imgQR is decoded from its module matrix and must carry the encoded payload of the order
  // at the same index.
  for (int part = 0; part < 3; ++part) {
    SCOPED_TRACE(part);
    const ReportItem& symbol = sheet.item(QStringLiteral("imgQR%1").arg(part + 1));
    const test::DecodedQr decoded = test::DecodeQrMatrix(test::MatrixOf(symbol.modules));
    ASSERT_TRUE(decoded.found);
    EXPECT_EQ(decoded.bytes,
              EncodeUpnQrPayload(BuildUpnQrPayload(parts[std::size_t(part)]->order)));
  }
}

TEST(Qr3Fill, ABlankPartPrintsOnlyItsWebAddress) {
  const struct {
    std::vector<bool> filled;
  } cases[] = {{{true, false, true}}, {{false, false, false}}, {{true, true, false}}, {{true}}};
  for (const auto& c : cases) {
    std::vector<std::optional<FormPart>> parts = ThreeOrders();
    parts.resize(c.filled.size());
    for (std::size_t i = 0; i < c.filled.size(); ++i)
      if (!c.filled[i]) parts[i].reset();
    const Built sheet = Build(parts);
    ASSERT_TRUE(sheet.page);
    for (const ReportItem& item : sheet.page->items()) {
      if (item.part == 0) continue;
      // A part beyond the vector's length counts as blank.
      const bool filled =
          std::size_t(item.part) <= c.filled.size() && c.filled[std::size_t(item.part - 1)];
      if (filled) continue;
      SCOPED_TRACE(item.name.toStdString());
      // In a blank part only the lWww items stay enabled.
      EXPECT_EQ(item.enabled, item.name.startsWith(QStringLiteral("lWww")));
    }
  }
}

TEST(Qr3Fill, ARefusalNamesThePartAndNothingIsMade) {
  const struct {
    int part;
    const char* kodanamena;
    qint64 cents;
    int namenLength;
    const char* message;
  } cases[] = {
      {1, "XXXX", 100, 0, "Napačna koda namena (zgornji del), prosimo preverite."},
      {2, "", 100, 0, "Napačna koda namena (srednji del), prosimo preverite."},
      {3, "PRC", 100, 0, "Napačna koda namena (spodnji del), prosimo preverite."},
      {2, "OTHR", 100'000'000'000, 0,
       "Srednji del: Znesek \"1.000.000.000,00\" je prevelik: nalog nosi največ 999.999.999,99 "
       "EUR."},
      {3, "OTHR", 100, 300, "Spodnji del: Podatki naloga so predolgi za QR kodo"},
  };
  // Each case breaks one part and expects no run at all, the refusal's part number, and a message
  // naming the part (zgornji, srednji or spodnji). Only the start is compared because the message
  // may continue.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::optional<FormPart>> parts = ThreeOrders();
    PaymentOrder& o = parts[std::size_t(c.part - 1)]->order;
    o.kodanamena = QString::fromUtf8(c.kodanamena);
    o.znesek = Money::FromCents(c.cents);
    // A length of 0 keeps the sample order's purpose; 300 characters overflow the symbol's
    // payload.
    if (c.namenLength) o.namen = QString(c.namenLength, QLatin1Char('n'));
    const Built sheet = Build(parts);
    EXPECT_FALSE(sheet.prepared.run);
    ASSERT_TRUE(sheet.prepared.refusal);
    EXPECT_EQ(sheet.prepared.refusal->part, c.part);
    EXPECT_TRUE(sheet.prepared.refusal->message.startsWith(QString::fromUtf8(c.message)))
        << sheet.prepared.refusal->message.toStdString();
  }
}

}  // namespace
}  // namespace nalogar
