// The OCR sheets (single at the top and at the bottom, double, triple) built
// by the run every print uses: geometry, fill rules, checks and offsets,
// each as one table over all the forms.
#include <gtest/gtest.h>

#include <functional>

#include "platform/report/VectorPicture.h"
#include "sheets/SheetRun.h"
#include "support/SampleOrders.h"

namespace nalogar {
namespace {

using report::Report;
using report::ReportItem;
using test::FullOcrPart;
// Millimetres in one pixel at 96 pixels per inch (25.4 mm per inch / 96), about 0.2646 mm; the
// offsets test sets its shift in pixels and compares boxes in millimetres, so a shift of 4 becomes
// about 1.058 mm.
constexpr double kPx = 25.4 / 96;

// The four OCR forms that every table below loops over. Each form is looked up by name and kept by
// address, so OcrStem can tell ocr3 apart by comparing pointers.
const SheetForm* const kForms[] = {&Form("ocr1-top"), &Form("ocr1-bottom"), &Form("ocr2"),
                                   &Form("ocr3")};

// One sheet of a form, built as a print builds it.
struct Built {
  // Holds either a run or a refusal. The tests read refusal when no page came out.
  PreparedRun prepared;
  // Stays null when preparation refused the sheet or when page(0, error) gives none. item() must
  // only be called after a test has asserted it is set.
  const Report* page = nullptr;
  // Set by page() when it cannot make the page; it stays empty when there was no run to ask.
  QString error;

  // Dereferences page without a check, so every caller asserts sheet.page first.
  const ReportItem& item(const QString& name) const { return page->item(name); }
};

// Wraps the parts in one SheetOrders, so the run prepares exactly one sheet, and then asks only
// for that sheet's page 0.
Built Build(const SheetForm& form, std::vector<std::optional<FormPart>> parts,
            const PrintSettings& settings = {}) {
  SheetOrders sheet;
  sheet.parts = std::move(parts);
  Built built;
  built.prepared = PrepareSheetRun(form, {sheet}, settings);
  // page() is called only when preparation produced a run. On a refusal, page stays null and the
  // reason is in prepared.refusal.
  if (built.prepared.run) built.page = built.prepared.run->page(0, built.error);
  return built;
}

// A sheet with `order` in part `part` and the other parts blank.
Built BuildPart(const SheetForm& form, int part, const FormPart& order,
                const PrintSettings& settings = {}) {
  // One slot per part of the form, all starting as nullopt, which means blank. part is 1-based, so
  // part 3 of ocr3 fills index 2 and leaves 0 and 1 blank.
  std::vector<std::optional<FormPart>> parts(std::size_t(form.parts()));
  parts[std::size_t(part - 1)] = order;
  return Build(form, parts, settings);
}

// "lZnesek" of part 2 is "l2Znesek".
QString SlotName(const char* base, int part) {
  // The part number goes in after the first character, so ("mImePlacnika", 3) gives
  // "m3ImePlacnika". Part 1 keeps the bare name.
  QString name = QString::fromLatin1(base);
  if (part > 1) name.insert(1, QString::number(part));
  return name;
}

// The stem of the OCR line's names per form and part.
QString OcrStem(const SheetForm& form, int part) {
  // Part 1 is "lOCR1" on every form. Later parts append their number to "lOCR", except on ocr3,
  // which uses "lOcr". So part 2 gives "lOCR2" on ocr2 and "lOcr2" on ocr3.
  if (part == 1) return QStringLiteral("lOCR1");
  return (&form == &Form("ocr3") ? QStringLiteral("lOcr") : QStringLiteral("lOCR")) +
         QString::number(part);
}

// Suffixes of the OCR line's five items, in order. The last one is empty, so segment 4 is the stem
// itself, e.g. "lOCR1".
const char* const kSegments[] = {"ref", "racun", "znesek", "banka", ""};

// For each form and part, fills only that part with the worked example and checks each of the five
// segments: top, right edge, a 5 mm height, text, font and right alignment.
TEST(OcrLayouts, OcrLineSitsAtItsTopAndRightEdgesInTheOcrFace) {
  const struct {
    const SheetForm* form;
    int part;
    double top;
    double rights[5];
  } cases[] = {
      {&Form("ocr1-top"), 1, 89.4, {101.6, 132.3, 165.1, 190.2, 200.6}},
      {&Form("ocr1-bottom"), 1, 284.4, {101.6, 132.3, 165.1, 190.2, 200.6}},
      {&Form("ocr2"), 1, 113.4, {101.1, 131.5, 164.6, 189.7, 200.0}},
      {&Form("ocr2"), 2, 261.9, {101.1, 131.5, 164.6, 189.7, 200.0}},
      {&Form("ocr3"), 1, 87.0, {103.5, 133.6, 167.0, 192.1, 202.4}},
      {&Form("ocr3"), 2, 186.3, {103.5, 133.6, 167.0, 192.1, 202.4}},
      {&Form("ocr3"), 3, 285.5, {103.5, 133.6, 167.0, 192.1, 202.7}},
  };
  // The worked example: SI12 12345, 012340123456789 (Moje podjetje), 1234,56.
  const char* const texts[] = {"0000000012345l", "0123456789m", "00000123456n", "01234000l", "56m"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form->name.toStdString() + " part " + std::to_string(c.part));
    // Only c.part is filled; every other part of the form stays blank.
    const Built sheet = BuildPart(*c.form, c.part, test::WorkedOcrExample());
    ASSERT_TRUE(sheet.page);
    for (int i = 0; i < 5; ++i) {
      const ReportItem& item = sheet.item(OcrStem(*c.form, c.part) + QLatin1String(kSegments[i]));
      SCOPED_TRACE(item.name.toStdString());
      // sheetBoxMm gives the item's box on the sheet in millimetres; the tolerance of 1e-9 makes
      // these checks exact in practice.
      const QRectF box = sheet.page->sheetBoxMm(item);
      EXPECT_NEAR(box.top(), c.top, 1e-9);
      EXPECT_NEAR(box.right(), c.rights[i], 1e-9);
      EXPECT_NEAR(box.height(), 5.0, 1e-9);
      EXPECT_TRUE(item.enabled);
      EXPECT_EQ(item.text, QString::fromLatin1(texts[i]));
      EXPECT_EQ(item.font.family, QStringLiteral("OCR_A BT"));
      EXPECT_EQ(item.font.pointSize, 11);
      EXPECT_FALSE(item.font.bold);
      EXPECT_EQ(item.align, report::HAlign::Right);
      EXPECT_EQ(item.autoSize, i == 4);  // only "56m" is as wide as its text
    }
  }
}

// Reads each form's layout prototype rather than a built sheet, so the boxes are those of the
// unfilled layout, before any fill or offset.
TEST(OcrLayouts, SlotsStandWhereTheirFormsAreOnTheSheet) {
  const struct {
    const SheetForm* form;
    const char* name;
    double left, top, width, height;
  } cases[] = {
      {&Form("ocr1-top"), "mImePlacnika", 4.0, 8.2, 49.2, 9.5},
      {&Form("ocr1-bottom"), "mImePlacnika", 4.0, 203.2, 49.2, 9.5},
      {&Form("ocr1-bottom"), "lPrIBAN", 62.7, 245.5, 126.5, 4.5},
      {&Form("ocr1-bottom"), "lWww", 38.9, 294.2, 17.5, 2.1},
      {&Form("ocr2"), "mImePlacnika", 2.9, 32.2, 50.3, 9.5},
      {&Form("ocr2"), "m2ImePlacnika", 3.2, 180.4, 50.0, 9.5},
      {&Form("ocr2"), "l2PrRef1", 62.2, 231.4, 12.7, 4.5},
      {&Form("ocr2"), "lWww2", 36.8, 270.1, 16.7, 3.7},
      {&Form("ocr3"), "lPrZnesek", 75.4, 41.0, 40.5, 4.5},
      {&Form("ocr3"), "l2PlRef2", 81.0, 111.7, 82.3, 4.5},
      {&Form("ocr3"), "m3PrNaslov", 64.6, 263.8, 130.4, 9.3},
      {&Form("ocr3"), "lWww3", 39.7, 294.7, 17.5, 2.9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form->name.toStdString() + " " + c.name);
    const Report& page = c.form->layout().prototype();
    // find returns null for a name the layout lacks; the ASSERT ends just that case instead of
    // dereferencing it.
    const ReportItem* item = page.find(QString::fromLatin1(c.name));
    ASSERT_TRUE(item);
    const QRectF box = page.sheetBoxMm(*item);
    EXPECT_NEAR(box.left(), c.left, 1e-9);
    EXPECT_NEAR(box.top(), c.top, 1e-9);
    EXPECT_NEAR(box.width(), c.width, 1e-9);
    EXPECT_NEAR(box.height(), c.height, 1e-9);
  }
  for (const SheetForm* form : kForms) {
    SCOPED_TRACE(form->name.toStdString());
    // The blank form's picture is there to be drawn, on the screen only.
    const ReportItem& picture = form->layout().prototype().item(QStringLiteral("OCRImageBG"));
    EXPECT_TRUE(picture.screenOnly);
    ASSERT_TRUE(picture.vectorImage);
    EXPECT_TRUE(picture.vectorImage->isValid());
    EXPECT_FALSE(form->symbols);
  }
}

// Each part of each form is filled in turn from FullOcrPart. Every slot in the table must then be
// enabled with that text, while lPlDvig stays off under the sample and all items of the other
// parts stay disabled.
TEST(OcrFill, EveryPartOfEveryFormFillsByTheSameRulesAndTheOthersStayBlank) {
  const struct {
    const char* name;
    QStringList text;  // a memo's lines, or a label's text
  } expected[] = {
      {"mImePlacnika", {u"Janez Novak, Šmartinska cesta 12, 1000 Ljubljana"_qs}},
      {"mPlIme", {u"Janez Novak, Šmartinska cesta 12, 1000 Ljubljana"_qs}},
      {"mNamen", {u"Članarina za leto 2025 in vpisnina"_qs}},
      {"lPlNamen", {u"Članarina za leto 2025 in vpisnina"_qs}},
      {"lZnesek", {u"***1234,56"_qs}},
      {"lPrZnesek", {u"***1234,56"_qs}},
      {"mIBAN", {u"SI56 0123 4012 3456 716"_qs, u"LJBASI2X"_qs}},
      {"lPrIBAN", {u"SI56 0123 4012 3456 716"_qs}},
      {"lPrBIC", {u"LJBASI2X"_qs}},
      {"lReferenca", {u"SI12 12343"_qs}},
      {"lPrRef1", {u"SI12"_qs}},
      {"lPrRef2", {u"12343"_qs}},
      {"mImePrejemnika", {u"Društvo Žerjav, Čopova ulica 3, 2000 Maribor"_qs}},
      {"mPrNaslov", {u"Društvo Žerjav, Čopova ulica 3, 2000 Maribor"_qs}},
      {"lPlIBAN", {u"SI56 0560 0000 0012 333"_qs}},
      {"lPlRef1", {u"SI00"_qs}},
      {"lPlRef2", {u"11-22"_qs}},
      {"lPlKoda", {u"GDSV"_qs}},
      {"lPrDatum", {u"15.04.2025"_qs}},
      {"lPlPolog", {u"X"_qs}},
      {"lPlNujno", {u"X"_qs}},
      {"lPrIzjava", {u"X"_qs}},
  };
  for (const SheetForm* form : kForms) {
    for (int part = 1; part <= form->parts(); ++part) {
      SCOPED_TRACE(form->name.toStdString() + " part " + std::to_string(part));
      const Built sheet = BuildPart(*form, part, FullOcrPart());
      ASSERT_TRUE(sheet.page);
      for (const auto& e : expected) {
        const ReportItem& item = sheet.item(SlotName(e.name, part));
        SCOPED_TRACE(item.name.toStdString());
        EXPECT_TRUE(item.enabled);
        // Memos are compared by their lines and labels by their one text wrapped in a list, so a
        // single table column serves both kinds.
        EXPECT_EQ(item.kind == report::ItemKind::Memo ? item.lines : QStringList{item.text},
                  e.text);
      }
      EXPECT_FALSE(sheet.item(SlotName("lPlDvig", part)).enabled);
      // Items with part 0 belong to no single part and are skipped, like those of the filled part
      // itself.
      for (const ReportItem& item : sheet.page->items()) {
        if (item.part == 0 || item.part == part) continue;
        EXPECT_FALSE(item.enabled) << item.name.toStdString() << " of a blank part";
      }
    }
  }
}

// Each case changes a copy of FullOcrPart and builds it into the last part of every form, i.e.
// part 1 on the single forms, 2 on ocr2 and 3 on ocr3. Only the items a case lists are checked.
TEST(OcrFill, EdgeCasesOfTheFillRules) {
  struct Expect {
    const char* name;  // as in the first slot; "ocr:N" is segment N of the OCR line
    bool enabled;
    const char16_t* text = nullptr;  // label text or a memo's lines joined by "|"
  };
  const struct {
    const char* what;
    // Mutates the fresh copy made for this case; it is applied once before the loop over forms.
    std::function<void(FormPart&)> change;
    // Copied into settings.ocrLine; one case turns it off to show the OCR line disappears with an
    // unchanged order.
    bool ocrLine;
    std::vector<Expect> expect;
  } cases[] = {
      {"zero amount",
       [](FormPart& p) { p.order.znesek = Money(); },
       true,
       {{"lZnesek", false}, {"lPrZnesek", false}, {"ocr:2", true, u"00000000000n"}}},
      {"another model",
       [](FormPart& p) { p.order.prejemnik.ref1 = QStringLiteral("SI00"); },
       true,
       {{"ocr:0", false}, {"ocr:1", false}, {"ocr:2", false}, {"ocr:3", false}, {"ocr:4", false}}},
      {"the model in small letters",
       [](FormPart& p) { p.order.prejemnik.ref1 = QStringLiteral("si12"); },
       true,
       {{"ocr:0", false}, {"ocr:4", false}, {"lReferenca", true, u"si12 12343"}}},
      {"OCR line switched off", [](FormPart&) {}, false, {{"ocr:0", false}, {"ocr:4", false}}},
      {"empty SI12 number",
       [](FormPart& p) { p.order.prejemnik.ref2.clear(); },
       true,
       {{"ocr:0", true, u"0000000000000l"}}},
      {"13-digit number",
       [](FormPart& p) { p.order.prejemnik.ref2 = QStringLiteral("1234567890123"); },
       true,
       {{"ocr:0", true, u"1234567890123l"}}},
      {"empty account",
       [](FormPart& p) { p.order.prejemnik.iban.clear(); },
       true,
       {{"ocr:1", true, u"m"},
        {"ocr:3", true, u"000l"},
        {"lPrIBAN", true, u""},
        {"mIBAN", true, u"|LJBASI2X"}}},
      {"account typed without a name",
       [](FormPart& p) { p.order.prejemnik.iban = QStringLiteral("0123401234"); },
       true,
       {{"ocr:1", true, u"01234m"}, {"lPrIBAN", true, u"SI56 0123 4012 34 "}}},
      {"payer with only a name",
       [](FormPart& p) { p.order.placnik.naslov = p.order.placnik.kraj = QString(); },
       true,
       {{"mImePlacnika", true, u"Janez Novak, , "}, {"mPlIme", true, u"Janez Novak, , "}}},
      {"no payer",
       [](FormPart& p) {
         // Blanks around the line do not count (a control character is
         // refused before anything is filled).
         p.order.placnik.naziv = QStringLiteral("  ");
         p.order.placnik.naslov.clear();
         p.order.placnik.kraj = QStringLiteral("   ");
       },
       true,
       {{"mImePlacnika", false}, {"mPlIme", false}, {"mImePrejemnika", true}}},
      {"no recipient",
       [](FormPart& p) {
         // The chained assignment sets both naziv and naslov to a null QString.
         p.order.prejemnik.naziv = p.order.prejemnik.naslov = QString();
         p.order.prejemnik.kraj.clear();
       },
       true,
       {{"mImePrejemnika", false}, {"mPrNaslov", false}, {"mImePlacnika", true}}},
      {"date and statement not ticked",
       [](FormPart& p) {
         // Each flag is flipped from the sample, so its mark goes off; dvig turning on is what
         // makes lPlDvig show "X".
         p.tiskajDatum = false;
         p.izjava = false;
         p.order.polog = false;
         p.order.dvig = true;
         p.order.nujno = false;
       },
       true,
       {{"lPrDatum", false},
        {"lPrIzjava", false},
        {"lPlPolog", false},
        {"lPlDvig", true, u"X"},
        {"lPlNujno", false}}},
      {"a purpose code of small letters",
       [](FormPart& p) { p.order.kodanamena = QStringLiteral("prcp"); },
       true,
       {{"lPlKoda", true, u"PRCP"}}},
  };
  for (const auto& c : cases) {
    // A fresh copy per case, so changes from earlier cases never stack.
    FormPart order = FullOcrPart();
    c.change(order);
    PrintSettings settings;
    settings.ocrLine = c.ocrLine;
    for (const SheetForm* form : kForms) {
      const int part = form->parts();
      SCOPED_TRACE(std::string(c.what) + ", " + form->name.toStdString());
      const Built sheet = BuildPart(*form, part, order, settings);
      // When the sheet is refused, the refusal message is printed with the failure.
      ASSERT_TRUE(sheet.page) << sheet.prepared.refusal->message.toStdString();
      for (const Expect& e : c.expect) {
        // For "ocr:3", e.name[4] is '3', which indexes "banka" in kSegments; on ocr3, part 3, this
        // gives "lOcr3banka". Every other name goes through SlotName.
        const QString name = QString::fromLatin1(e.name).startsWith(QLatin1String("ocr:"))
                                 ? OcrStem(*form, part) + QLatin1String(kSegments[e.name[4] - '0'])
                                 : SlotName(e.name, part);
        const ReportItem& item = sheet.item(name);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(item.enabled, e.enabled);
        // Cases without text check only whether the item is enabled.
        if (!e.text) continue;
        const QString shown =
            item.kind == report::ItemKind::Memo ? item.lines.join(QLatin1Char('|')) : item.text;
        EXPECT_EQ(shown, QString::fromUtf16(e.text));
      }
    }
  }
}

// Builds sheets whose parts carry a given SI12 number and purpose code, then checks which part a
// refused sheet names and the message it gives, or that the sheet prints.
TEST(OcrChecks, TheLastFailureInTheFormsOrderIsReported) {
  // Per part: the SI12 number and the purpose code; "" leaves the part blank.
  using Part = std::pair<const char*, const char*>;
  const struct {
    const SheetForm* form;
    std::vector<Part> parts;
    int part;  // 0: the sheet prints
    const char16_t* message;
  } cases[] = {
      {&Form("ocr1-top"), {{"12A4", "PRCP"}}, 1, u"Referenca po modelu SI12 lahko ima samo cifre."},
      {&Form("ocr1-bottom"),
       {{"12345678901234", "PRCP"}},
       1,
       u"Referenca po modelu SI12 lahko ima največ 13 cifer."},
      {&Form("ocr1-top"), {{"12A4", "XXXX"}}, 1, u"Napačna koda namena, prosimo preverite."},
      {&Form("ocr1-top"), {{"", "OTHR"}}, 0, nullptr},
      {&Form("ocr2"),
       {{"12A4", "PRCP"}, {"1", "XXXX"}},
       2,
       u"Napačna koda namena (spodnji del), prosimo preverite."},
      {&Form("ocr2"),
       {{"1", "XXXX"}, {"12A4", "PRCP"}},
       1,
       u"Napačna koda namena (zgornji del), prosimo preverite."},
      {&Form("ocr2"),
       {{"12345678901234", "PRCP"}, {"12A4", "PRCP"}},
       2,
       u"Referenca po modelu SI12 lahko ima samo cifre. (Spodnji del)"},
      {&Form("ocr2"),
       {{"12345678901234", "PRCP"}, {"1", "PRCP"}},
       1,
       u"Referenca po modelu SI12 lahko ima največ 13 cifer. (Zgornji del)"},
      {&Form("ocr3"),
       {{"1", "PRCP"}, {"1", "XXXX"}, {"1", "PRCP"}},
       2,
       u"Napačna koda namena (srednji del), prosimo preverite."},
      {&Form("ocr3"),
       {{"1", "PRCP"}, {"1", "XXXX"}, {"1", "YYYY"}},
       2,
       u"Napačna koda namena (srednji del), prosimo preverite."},
      {&Form("ocr3"),
       {{"1", "PRCP"}, {"x", "PRCP"}, {"12345678901234", "PRCP"}},
       2,
       u"Referenca po modelu SI12 lahko ima samo cifre. (Srednji del)"},
      {&Form("ocr3"),
       {{"1", "XXXX"}, {"1", "PRCP"}, {"x", "PRCP"}},
       1,
       u"Napačna koda namena (zgornji del), prosimo preverite."},
      {&Form("ocr3"),
       {{"1", "PRCP"}, {"", ""}, {"x", "PRCP"}},
       3,
       u"Referenca po modelu SI12 lahko ima samo cifre. (Spodnji del)"},
  };
  for (const auto& c : cases) {
    std::vector<std::optional<FormPart>> parts;
    for (const auto& [number, code] : c.parts) {
      // An empty code string, whose first character is the terminator, leaves the part blank. An
      // empty number with a valid code still fills the part, and that case prints.
      if (!*code) {
        // emplace_back() with no argument appends nullopt, a blank part.
        parts.emplace_back();
        continue;
      }
      // Every filled part starts as the full sample, with only ref2 and the purpose code replaced.
      FormPart part = FullOcrPart();
      part.order.prejemnik.ref2 = QString::fromLatin1(number);
      part.order.kodanamena = QString::fromLatin1(code);
      parts.emplace_back(part);
    }
    SCOPED_TRACE(c.form->name.toStdString() + " " +
                 (c.message ? QString::fromUtf16(c.message).toStdString() : "prints"));
    // Built with default settings, so the checks run with the default OCR line setting.
    const Built sheet = Build(*c.form, parts);
    // A part of 0 in the table means the sheet must print; only the page is checked then.
    if (c.part == 0) {
      EXPECT_TRUE(sheet.page);
      continue;
    }
    // A refused sheet yields no run at all, so none of its parts is drawn.
    EXPECT_FALSE(sheet.prepared.run);
    ASSERT_TRUE(sheet.prepared.refusal);
    EXPECT_EQ(sheet.prepared.refusal->part, c.part);
    EXPECT_EQ(sheet.prepared.refusal->message, QString::fromUtf16(c.message));
    EXPECT_TRUE(c.form->refusalIsWarning());
  }
}

// Shifts the print by 4 px on x and -2 px on y, with every part filled. Each item except
// OCRImageBG must move by 4·kPx ≈ 1.058 mm and -2·kPx ≈ -0.529 mm, while the background picture
// and the band top stay put.
TEST(OcrOffsets, EveryPrintedItemMovesTheBlankFormStays) {
  PrintSettings s;
  s.general = {4, -2};
  for (const SheetForm* form : kForms) {
    SCOPED_TRACE(form->name.toStdString());
    // Every part is filled, so each item of the layout is present on the built page under its
    // prototype name.
    std::vector<std::optional<FormPart>> parts(std::size_t(form->parts()), FullOcrPart());
    const Built sheet = Build(*form, parts, s);
    ASSERT_TRUE(sheet.page);
    const Report& fresh = form->layout().prototype();
    for (const ReportItem& item : fresh.items()) {
      SCOPED_TRACE(item.name.toStdString());
      // The background picture is the only item expected to stay in place.
      const bool moves = item.name != QStringLiteral("OCRImageBG");
      const QRectF before = fresh.sheetBoxMm(item);
      const QRectF after = sheet.page->sheetBoxMm(sheet.item(item.name));
      EXPECT_NEAR(after.left() - before.left(), moves ? 4 * kPx : 0.0, 1e-9);
      EXPECT_NEAR(after.top() - before.top(), moves ? -2 * kPx : 0.0, 1e-9);
      // Every item that moves must be a text item.
      EXPECT_TRUE(!moves || item.isText());
    }
    // The band's top is unchanged, so the offset is applied to each item and not to the band as a
    // whole.
    EXPECT_DOUBLE_EQ(sheet.page->bandTopMm(), fresh.bandTopMm());
  }
}

}  // namespace
}  // namespace nalogar
