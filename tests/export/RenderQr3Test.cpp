// nalogar-export --form qr3, read back with independent readers: poppler for
// where every text landed, zxing-cpp for what every symbol says.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "core/UpnQrPayload.h"
#include "export/ExportCommand.h"
#include "export/ExportFixture.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsKeys.h"
#include "sheets/OrdersJson.h"
#include "sheets/SheetRun.h"
#include "support/QrReadBack.h"
#include "support/StoredPrintKeys.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using report::ReportItem;

// Every mark, the deadline and an amount on: each element of a part prints.
QByteArray Order(int n, const char* kodanamena = "OTHR") {
  // Each call gives one order whose IBANs, references, names and amount carry n, so parts can be
  // told apart; for n = 2 the payer IBAN ends in "12342" and the amount reads "12,50". The purpose
  // code is the only other input, so a test can pass "XXXX" or "AB" to make an order the export
  // refuses.
  return QStringLiteral(
             R"({"placnik": {"iban": "05600000001234%1", "ref1": "SI00", "ref2": "11-%1",
                 "naziv": "Plačnik %1", "naslov": "Ulica %1", "kraj": "1000 Ljubljana"},
                 "prejemnik": {"iban": "02922001234567%1", "ref1": "SI12", "ref2": "2024%1",
                 "naziv": "Društvo Žerjav", "naslov": "Čopova ulica 3", "kraj": "2000 Maribor"},
                 "znesek": "1%1,50", "kodanamena": "%2", "namen": "Članarina %1 in vpisnina",
                 "rok": "2025-03-31", "tiskajRok": true, "polog": true, "dvig": true,
                 "nujno": true})")
      .arg(n)
      .arg(QString::fromLatin1(kodanamena))
      .toUtf8();
}

// Entries are pasted in as raw JSON text, which lets a test put "null" between orders; {a, "null"}
// becomes "[a,null]".
QByteArray Array(std::initializer_list<QByteArray> entries) {
  QByteArrayList list(entries);
  return '[' + list.join(',') + ']';
}

class RenderQr3 : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every qr3 offset is set to 0, so boxes sit at their plain positions unless a test writes its
    // own offsets after this point.
    SettingsStore store;
    namespace k = keys::qr3;
    for (const IntKey& key :
         {k::ZamikLevo, k::ZamikGor, k::ZamikQRLevo, k::ZamikQRGor, k::ZamikLevo1, k::ZamikGor1,
          k::ZamikLevo2, k::ZamikGor2, k::ZamikLevo3, k::ZamikGor3})
      store.Write(key, 0);
  }

  // Returns the export's status code, which tests compare with kExportOk or kExportFailed; any
  // refusal text lands in errors.
  int Run(const QByteArray& json) {
    return test::ExportForm(QStringLiteral("qr3"), json, dir.path(), pdf, errors);
  }

  // The sheets the command was asked for, built again to know every box.
  std::vector<SheetOrders> Expected(const QByteArray& json) {
    // Orders are grouped three to a sheet. An index with i % 3 == 0 starts a new sheet, so four
    // orders give sheets of 3 and 1 parts.
    const OrdersJsonResult read = ReadOrdersJson(json);
    std::vector<SheetOrders> sheets;
    for (std::size_t i = 0; i < read.orders.size(); ++i) {
      if (i % 3 == 0) sheets.emplace_back();
      // A null entry still takes a part, left empty, so the orders after it keep the positions the
      // export gives them.
      if (read.orders[i].blank)
        sheets.back().parts.emplace_back();
      else
        sheets.back().parts.emplace_back(FormPart(read.orders[i].part.order));
    }
    return sheets;
  }

  QTemporaryDir dir;
  QString pdf = dir.filePath(QStringLiteral("listi.pdf"));
  QString errors;
};

// The extent of the dark pixels around a box (3 mm either side), in mm.
QRectF DarkExtent(const QImage& page, int dpi, const QRectF& box) {
  // Pixels per millimetre; at 400 dpi this is about 15.75.
  const double px = dpi / 25.4;
  // The scan covers the box grown by 3 mm on each side. It is clipped to the page so constScanLine
  // is never asked for a row outside the image.
  const QRect area = QRectF(box.adjusted(-3, -3, 3, 3).topLeft() * px,
                            box.adjusted(-3, -3, 3, 3).bottomRight() * px)
                         .toRect()
                         .intersected(page.rect());
  // Right and bottom are kept one past the last dark pixel, so a single dark pixel at x = 10 spans
  // 10 to 11.
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const uchar* line = page.constScanLine(y);
    for (int x = area.left(); x <= area.right(); ++x) {
      // One byte per pixel is read, which is why callers convert to Format_Grayscale8 first. A
      // value below 128 counts as dark.
      if (line[x] >= 128) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  // With no dark pixel the result is a default, invalid QRectF; the blank-part test checks this
  // with isValid.
  if (right < 0) return {};
  return QRectF(QPointF(left / px, top / px), QPointF(right / px, bottom / px));
}

TEST_F(RenderQr3, EveryElementSitsInItsBoxAndEverySymbolReadsAsItsPayload) {
  SettingsStore store;
  // These offsets are written after SetUp zeroed them. The expected layout below reads the same
  // store, so every box it gives is already shifted.
  store.Write(keys::qr3::ZamikLevo, 7);
  store.Write(keys::qr3::ZamikGor, -3);
  store.Write(keys::qr3::ZamikQRLevo, 5);
  store.Write(keys::qr3::ZamikGor2, 6);
  store.Write(keys::qr3::ZamikLevo3, -9);
  const QByteArray json = Array({Order(1), Order(2), Order(3)});
  ASSERT_EQ(Run(json), kExportOk) << errors.toStdString();

  PreparedRun expected =
      PrepareSheetRun(Form("qr3"), Expected(json), ReadPrintSettings(Form("qr3").settings));
  ASSERT_TRUE(expected.run);
  QString error;
  // Three orders fill exactly one sheet, so page 0 is the whole run.
  const report::Report* sheet = expected.run->page(0, error);
  ASSERT_TRUE(sheet);
  const auto words = test::ReadPdfWords(pdf);
  constexpr int kDpi = 400;
  // At 400 dpi one pixel is about 0.064 mm, finer than the 0.1 mm tolerance used on each edge.
  const QImage page = test::RasterizePdf(pdf, kDpi).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(page.isNull());
  int texts = 0;
  int symbols = 0;
  const OrdersJsonResult orders = ReadOrdersJson(json);
  for (const ReportItem& item : sheet->items()) {
    SCOPED_TRACE(item.name.toStdString());
    if (item.isText()) {
      ASSERT_TRUE(item.enabled);
      EXPECT_LT(test::DistanceToItem(words, *sheet, item), 0.1);
      ++texts;
    } else if (item.kind == report::ItemKind::Qr) {
      const QRectF box = sheet->sheetBoxMm(item);
      const QRectF dark = DarkExtent(page, kDpi, box);
      // Each edge of the ink must match the box edge, so the check fails if the symbol is drawn
      // smaller than its box or if other ink falls within 3 mm of it.
      EXPECT_NEAR(dark.left(), box.left(), 0.1);
      EXPECT_NEAR(dark.top(), box.top(), 0.1);
      EXPECT_NEAR(dark.right(), box.right(), 0.1);
      EXPECT_NEAR(dark.bottom(), box.bottom(), 0.1);
      const double px = kDpi / 25.4;
      // The crop keeps 4 mm of margin around the box, giving the reader light space around the
      // symbol.
      const QImage symbol = page.copy(QRectF(box.adjusted(-4, -4, 4, 4).topLeft() * px,
                                             box.adjusted(-4, -4, 4, 4).bottomRight() * px)
                                          .toRect());
      const test::FoundQr found = test::FindQrOnPage(symbol, kDpi);
      ASSERT_TRUE(found.found);
      // item.part counts from 1, hence the -1 when picking the order whose payload the symbol must
      // carry.
      EXPECT_EQ(found.bytes, EncodeUpnQrPayload(BuildUpnQrPayload(
                                 orders.orders[std::size_t(item.part - 1)].part.order)));
      ++symbols;
    }
  }
  // Three parts of 30 text items each.
  EXPECT_EQ(texts, 3 * 30);
  EXPECT_EQ(symbols, 3);
}

TEST_F(RenderQr3, ANullEntryLeavesItsPartBlankButForTheWebAddress) {
  // Four entries make two sheets. The first holds order 1, a blank and order 3; the second holds
  // order 4 and two unused parts.
  const QByteArray json = Array({Order(1), "null", Order(3), Order(4)});
  ASSERT_EQ(Run(json), kExportOk) << errors.toStdString();
  const QString web = PrintedWebAddress();
  const struct {
    int page;
    bool filled[3];
  } pages[] = {{1, {true, false, true}}, {2, {true, false, false}}};
  for (const auto& p : pages) {
    const auto words = test::ReadPdfWords(pdf, p.page);
    const QImage image =
        test::RasterizePdf(pdf, 100, p.page).convertToFormat(QImage::Format_Grayscale8);
    for (int part = 0; part < 3; ++part) {
      SCOPED_TRACE(testing::Message() << "page " << p.page << " part " << part + 1);
      // The part's band of the sheet, about 99 mm tall.
      const double top = 99.0 * part;
      QStringList inPart;
      for (const test::PdfWord& w : words)
        if (w.top >= top && w.top < top + 99.0) inPart << w.text;
      if (p.filled[part]) {
        EXPECT_GT(inPart.size(), 20);
        // The QR box is a 32.5 mm square at 66.1 mm from the left and 10.1 mm below the band's
        // top; a filled part has ink there.
        EXPECT_TRUE(DarkExtent(image, 100, {66.1, top + 10.1, 32.5, 32.5}).isValid());
      } else {
        EXPECT_EQ(inPart, QStringList{web});
        EXPECT_FALSE(DarkExtent(image, 100, {66.1, top + 10.1, 32.5, 32.5}).isValid());
      }
    }
  }
  // A third page would hold no words.
  EXPECT_EQ(test::ReadPdfWords(pdf, 3).size(), 0u);
}

TEST_F(RenderQr3, ARefusedOrderNamesItsIndexAndPartAndLeavesNoFile) {
  const struct {
    QByteArray json;
    const char* index;
    const char* part;
  } cases[] = {
      {Array({Order(1), Order(2, "XXXX")}), "nalog z indeksom 1", "(srednji del)"},
      {Array({Order(1), "null", Order(3), Order(4), Order(5), Order(6, "AB")}),
       "nalog z indeksom 5", "(spodnji del)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(Run(c.json), kExportFailed);
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.index))) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.part))) << errors.toStdString();
    // A refused run must not leave a partly written PDF behind.
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

}  // namespace
}  // namespace nalogar
