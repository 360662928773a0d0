// nalogar-export --form ocr1-top|ocr1-bottom|ocr2|ocr3, read back from the
// PDF with poppler's word boxes.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>

#include "export/CheckMode.h"
#include "export/ExportCommand.h"
#include "export/ExportFixture.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsKeys.h"
#include "sheets/SheetRun.h"
#include "support/SampleOrders.h"
#include "support/StoredPrintKeys.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using report::ReportItem;
// Millimetres in one layout pixel at 96 per inch: 25.4 / 96 ≈ 0.2646, so 4 pixels move a box by
// about 1.058 mm.
constexpr double kPx = 25.4 / 96;

// The four OCR forms; SetUp resets the stored settings of each one before every test.
const SheetForm* const kForms[] = {&Form("ocr1-top"), &Form("ocr1-bottom"), &Form("ocr2"),
                                   &Form("ocr3")};

// Both ocr1-top and ocr1-bottom fall through to keys::ocr1, so the two share one set of offset and
// OCR-line keys.
const keys::OcrKeys& KeysOf(const SheetForm& form) {
  if (form.name == "ocr2") return keys::ocr2;
  if (form.name == "ocr3") return keys::ocr3;
  return keys::ocr1;
}

QJsonObject PartyJson(const OrderParty& p) {
  return {{"iban", p.iban},   {"ref1", p.ref1},     {"ref2", p.ref2},
          {"naziv", p.naziv}, {"naslov", p.naslov}, {"kraj", p.kraj}};
}

// An OCR order as the export command reads it.
QJsonValue OrderJson(const std::optional<FormPart>& part) {
  // A missing part becomes JSON null, which the command prints as a blank part (see
  // BlankPartsTheOcrSettingAndRefusals).
  if (!part) return QJsonValue::Null;
  const PaymentOrder& o = part->order;
  // The date goes out as yyyy-MM-dd, a form the command accepts, while "15.4.2025" is refused
  // further down.
  return QJsonObject{{"placnik", PartyJson(o.placnik)},
                     {"prejemnik", PartyJson(o.prejemnik)},
                     {"znesek", o.znesek.toCentsText()},
                     {"kodanamena", o.kodanamena},
                     {"namen", o.namen},
                     {"bic", part->bic},
                     {"datum", part->datum.toString(QStringLiteral("yyyy-MM-dd"))},
                     {"tiskajDatum", part->tiskajDatum},
                     {"izjava", part->izjava},
                     {"polog", o.polog},
                     {"dvig", o.dvig},
                     {"nujno", o.nujno}};
}

// Orders that differ per part, so that every word tells its part.
std::vector<std::optional<FormPart>> SampleParts(int count) {
  std::vector<std::optional<FormPart>> parts;
  // For i = 1, ref2 is "12346" and the amount is 123457 cents. dvig and izjava alternate between
  // parts, so both states of each mark get drawn.
  for (int i = 0; i < count; ++i) {
    FormPart part = test::FullOcrPart();
    part.order.prejemnik.ref2 = QString::number(12345 + i);
    part.order.znesek = Money::FromCents(123456 + i);
    part.order.dvig = i % 2 == 1;
    part.izjava = i % 2 == 0;
    parts.emplace_back(part);
  }
  return parts;
}

class OcrExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test starts with no offset and the OCR line printed, whatever settings an earlier run
    // stored.
    for (const SheetForm* form : kForms) SetSettings(*form, 0, 0, true);
  }
  // left and down go straight into the form's keys. EveryTextSitsAtItsMovedBoxCorner checks that a
  // box's left shifts by left × kPx and its top by down × kPx.
  static void SetSettings(const SheetForm& form, int left, int down, bool ocrLine) {
    SettingsStore store;
    store.Write(KeysOf(form).ZamikLevo, left);
    store.Write(KeysOf(form).ZamikGor, down);
    store.Write(KeysOf(form).TiskajOCR, ocrLine);
  }
  int Run(const SheetForm& form, const QByteArray& json) {
    return test::ExportForm(form.name, json, dir.path(), pdf, errors);
  }
  // One array entry per part, null where the part is empty.
  int Run(const SheetForm& form, const std::vector<std::optional<FormPart>>& parts) {
    QJsonArray array;
    for (const auto& part : parts) array.append(OrderJson(part));
    return Run(form, QJsonDocument(array).toJson());
  }

  QTemporaryDir dir;
  // pdf is built from dir, so dir must stay declared before it and be constructed first.
  QString pdf = dir.filePath(QStringLiteral("listi.pdf"));
  QString errors;
};

TEST_F(OcrExport, EveryTextSitsAtItsMovedBoxCorner) {
  for (const SheetForm* form : kForms) {
    SCOPED_TRACE(form->name.toStdString());
    SetSettings(*form, 4, -2, true);
    const auto parts = SampleParts(form->parts());
    ASSERT_EQ(Run(*form, parts), kExportOk) << errors.toStdString();

    // The sheet the command drew, to know where each text belongs.
    SheetOrders orders;
    orders.parts = parts;
    // Rebuilds in this process the sheet the command drew, from the same parts and the settings
    // just stored. It must come after SetSettings, because it reads those settings.
    PreparedRun expected = PrepareSheetRun(*form, {orders}, ReadPrintSettings(form->settings));
    QString error;
    const report::Report* sheet = expected.run->page(0, error);
    ASSERT_TRUE(sheet);
    const auto words = test::ReadPdfWords(pdf);
    int moved = 0;
    for (const ReportItem& item : sheet->items()) {
      // A memo is compared by its first line; any other text item by its text.
      const QString text = item.kind == report::ItemKind::Memo ? item.lines.value(0) : item.text;
      if (!item.isText() || !item.enabled || text.isEmpty()) continue;
      SCOPED_TRACE(item.name.toStdString());
      // Some PDF word must lie within 0.1 mm of where the rebuilt sheet places the item.
      EXPECT_LT(test::DistanceToItem(words, *sheet, item), 0.1);
      // Where the table has it, 4 layout pixels left of and 2 below that.
      const ReportItem& fresh = form->layout().prototype().item(item.name);
      const QRectF was = form->layout().prototype().sheetBoxMm(fresh);
      const QRectF is = sheet->sheetBoxMm(item);
      EXPECT_NEAR(is.left() - was.left(), 4 * kPx, 1e-9);
      EXPECT_NEAR(is.top() - was.top(), -2 * kPx, 1e-9);
      ++moved;
    }
    // Every item of every part but the unticked marks of each.
    EXPECT_EQ(moved, form->parts() * 28);
    // Puts this form back to no offset before the loop moves on to the next form.
    SetSettings(*form, 0, 0, true);
  }
}

TEST_F(OcrExport, OcrLineWordsEndAtTheirRightEdgesInEveryPart) {
  const struct {
    const SheetForm* form;
    double tops[3];
    double rights[5];
    double lowestClosingRight;  // the triple sheet's lowest "56m" ends 0.3 mm further right
  } cases[] = {
      {&Form("ocr1-top"), {89.4}, {101.6, 132.3, 165.1, 190.2, 200.6}, 200.6},
      {&Form("ocr1-bottom"), {284.4}, {101.6, 132.3, 165.1, 190.2, 200.6}, 200.6},
      {&Form("ocr2"), {113.4, 261.9}, {101.1, 131.5, 164.6, 189.7, 200.0}, 200.0},
      {&Form("ocr3"), {87.0, 186.3, 285.5}, {103.5, 133.6, 167.0, 192.1, 202.4}, 202.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form->name.toStdString());
    const int parts = c.form->parts();
    ASSERT_EQ(Run(*c.form, SampleParts(parts)), kExportOk) << errors.toStdString();
    const auto words = test::ReadPdfWords(pdf);
    for (int part = 0; part < parts; ++part) {
      SCOPED_TRACE(part + 1);
      // For part index 1, the segments read "0000000012346l", "0123456716m", "00000123457n",
      // "01234000l" and "56m".
      const QString segments[5] = {QStringLiteral("00000000%1l").arg(12345 + part),
                                   QStringLiteral("0123456716m"),
                                   QStringLiteral("00000%1n").arg(123456 + part),
                                   QStringLiteral("01234000l"), QStringLiteral("56m")};
      for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(segments[i].toStdString());
        // Only the closing "56m" of the last part has its own right edge; on ocr3 it is 202.7
        // instead of 202.4.
        const double right = i == 4 && part == parts - 1 ? c.lowestClosingRight : c.rights[i];
        // Several parts share the same segment text, so each match is chosen by its distance to
        // this part's right edge and top rather than by text alone.
        double best = 1e9;
        for (const test::PdfWord& w : words)
          if (w.text == segments[i])
            best = std::min(best, std::hypot(w.right - right, w.top - c.tops[part]));
        EXPECT_LT(best, 0.1);
      }
    }
  }
}

TEST_F(OcrExport, BlankPartsTheOcrSettingAndRefusals) {
  // A null entry leaves its part blank, and the next sheet starts after it.
  auto parts = SampleParts(3);
  parts[0].reset();
  ASSERT_EQ(Run(Form("ocr2"), parts), kExportOk) << errors.toStdString();
  auto words = test::ReadPdfWords(pdf, 1);
  // On ocr2 a blank first part means no word sits above the lower part, whose OCR line lies at
  // 261.9 mm.
  for (const test::PdfWord& w : words) EXPECT_GT(w.top, 170.0) << w.text.toStdString();
  // The second sample part fills the lower half of sheet 1, and the third part starts sheet 2.
  EXPECT_TRUE(test::FindWord(words, QStringLiteral("0000000012346l")));
  EXPECT_TRUE(test::FindWord(test::ReadPdfWords(pdf, 2), QStringLiteral("0000000012347l")));

  // The OCR line is switched off for ocr3. The amount "***1234,56" (123456 cents) still prints,
  // but no OCR segment does.
  SetSettings(Form("ocr3"), 0, 0, false);
  ASSERT_EQ(Run(Form("ocr3"), SampleParts(3)), kExportOk) << errors.toStdString();
  words = test::ReadPdfWords(pdf);
  EXPECT_TRUE(test::FindWord(words, QStringLiteral("***1234,56")));
  EXPECT_FALSE(test::FindWord(words, QStringLiteral("56m")));
  EXPECT_FALSE(test::FindWord(words, QStringLiteral("0000000012345l")));
  // Removing the PDF lets each refusal below prove that no new file was written.
  QFile::remove(pdf);

  const struct {
    const SheetForm* form;
    QByteArray json;
    const char16_t* expected;
  } refused[] = {
      {&Form("ocr2"), R"([{}, {"prejemnik": {"ref1": "SI12", "ref2": "12A4"}}])",
       u"nalog z indeksom 1: polje \"prejemnik.ref2\": Referenca po modelu SI12 lahko ima samo "
       u"cifre. (Spodnji del)"},
      {&Form("ocr3"), R"([{}, {}, {}, {"kodanamena": "XXXX"}, {"kodanamena": "YYYY"}])",
       u"nalog z indeksom 4: polje \"kodanamena\": Napačna koda namena (srednji del), prosimo "
       u"preverite."},
      {&Form("ocr1-top"), R"([{"prejemnik": {"ref1": "SI12", "ref2": "12345678901234"}}])",
       u"nalog z indeksom 0: polje \"prejemnik.ref2\": Referenca po modelu SI12 lahko ima "
       u"največ 13 cifer."},
      // What the QR forms refuse, the OCR forms refuse too.
      {&Form("ocr1-top"), R"([{"znesek": "-5"}])",
       u"polje \"znesek\": Znesek \"-5,00\" je negativen."},
      {&Form("ocr2"), R"([{"znesek": "1.000.000.000,00"}])",
       u"Znesek \"1.000.000.000,00\" je prevelik"},
      {&Form("ocr3"), R"([{"bic": "LJBA\nSI2X"}])",
       u"polje \"bic\": Zgornji del: Besedilo vsebuje kontrolni znak"},
      {&Form("ocr1-top"), R"([{"prejemnik": {"iban": "012340123456789012345"}}])",
       u"polje \"prejemnik.iban\": Račun ima 21 cifer, pravilen jih ima 15."},
      {&Form("ocr1-bottom"), R"([{"datum": "15.4.2025"}])", u"datum"},
      {&Form("ocr1-bottom"), R"([{"bic": 7}])", u"bic"},
  };
  // Every case must fail the whole run, name its order index or field in standard error, and leave
  // no PDF behind.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.form->name.toStdString());
    EXPECT_EQ(Run(*c.form, c.json), kExportFailed);
    EXPECT_TRUE(errors.contains(QString::fromUtf16(c.expected))) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

// --check tells of a line of name, street and town that does not fit its box
// by the key of the field to shorten.
TEST_F(OcrExport, CheckNamesTheFieldOfALineThatDoesNotFitByItsKey) {
  const QString longText = QStringLiteral(
      u"Cesta talcev in borcev za severno mejo pri Spodnji Polskavi in Slovenski Bistrici");
  const QString orders = dir.filePath(QStringLiteral("nalogi.json"));
  for (const char* key : {"placnik.naziv", "placnik.naslov", "placnik.kraj", "prejemnik.naziv",
                          "prejemnik.naslov", "prejemnik.kraj"}) {
    SCOPED_TRACE(key);
    // "placnik.naziv" splits into the party key "placnik" and the field key "naziv".
    const QStringList path = QString::fromLatin1(key).split(QLatin1Char('.'));
    QJsonObject order = OrderJson(test::FullOcrPart()).toObject();
    // toObject hands back a copy, so the edited party has to be written back into the order.
    QJsonObject party = order[path[0]].toObject();
    party[path[1]] = longText;
    order[path[0]] = party;
    test::WriteBytes(orders, QJsonDocument(QJsonArray{order}).toJson());
    const test::CommandRun run =
        test::RunExport({QStringLiteral("--check"), QStringLiteral("--form"),
                         QStringLiteral("ocr1-top"), QStringLiteral("--orders"), orders});
    // A line that does not fit is only a warning. --check prints it on standard output with that
    // exit code.
    EXPECT_EQ(run.code, kExportWarned) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(),
              "nalog z indeksom 0: polje \"" + std::string(key) +
                  "\": Besedilo se ne izpiše v celoti: na obrazcu je daljše od svojega okenca.\n");
  }
}

}  // namespace
}  // namespace nalogar
