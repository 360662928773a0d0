/*
 * Checks the two text builders of the batch print. PayerWord picks the form of the payer noun for
 * a count. ConfirmationText builds the question shown before a run from the payer count and the
 * chosen options. Each case lists the expected sentences in order, joined by a blank line (CR LF
 * twice), so a case pins both which sentences appear and their order.
 */
#include <gtest/gtest.h>

#include "batch/BatchTexts.h"

namespace nalogar {
namespace {

TEST(BatchTexts, PayerWordFollowsTheCount) {
  const struct {
    int count;
    const char* word;
  } cases[] = {{1, "plačnika"},  {2, "plačnika"},   {3, "plačnike"},   {4, "plačnike"},
               {5, "plačnikov"}, {21, "plačnikov"}, {102, "plačnikov"}};
  // Streaming the count names the failing case in the test output.
  for (const auto& c : cases) EXPECT_EQ(PayerWord(c.count), QString::fromUtf8(c.word)) << c.count;
}

TEST(BatchTexts, ConfirmationSaysWhatWillBePrinted) {
  // The deadline and the RTF path are fixed, so the cases vary only the form, the four flags and
  // firstPart, which defaults to 1.
  const auto options = [](const SheetForm* type, bool rok, bool naslov, bool rtf, bool preview,
                          int firstPart = 1) {
    BatchOptions o;
    o.form = type;
    o.tiskajRok = rok;
    // In the expected text the deadline appears as two-digit day, two-digit month and year,
    // separated by dots.
    o.rok = QDate(2025, 4, 7);
    o.naslov = naslov;
    o.rtf = rtf;
    o.rtfPath = QStringLiteral("/doma/pismo.rtf");
    o.preview = preview;
    o.firstPart = firstPart;
    return o;
  };
  // A false flag gives a "not printed" sentence for the deadline and the address, but no sentence
  // at all for the RTF letter. firstPart 1 adds no start sentence even on a triple sheet, as the
  // third case shows.
  const struct {
    int count;
    BatchOptions options;
    QStringList lines;
  } cases[] = {
      {1,
       options(&Form("qr1"), true, true, true, true),
       {u"Natisnili boste 1 plačnika na položnico tipa enojni QR."_qs,
        u"Natisnil se bo rok plačila: 07.04.2025"_qs, u"Natisnil se bo tudi naslov plačnika."_qs,
        u"Natisnil se bo tudi izbran RTF dokument."_qs,
        u"Za vsako položnico se bo prikazal predogled tiska."_qs, u"Želite nadaljevati?"_qs}},
      {3,
       options(&Form("qr1"), false, false, false, false),
       {u"Natisnili boste 3 plačnike na položnico tipa enojni QR."_qs,
        u"Rok plačila se ne bo natisnil."_qs, u"Naslov plačnika se ne bo natisnil."_qs,
        u"Položnice se bodo natisnile brez predogleda tiska."_qs, u"Želite nadaljevati?"_qs}},
      // The address and the letter are single-sheet options: not a word of them here.
      {7,
       options(&Form("qr3"), false, true, true, false),
       {u"Natisnili boste 7 plačnikov na položnico tipa Trojni QR."_qs,
        u"Rok plačila se ne bo natisnil."_qs,
        u"Položnice se bodo natisnile brez predogleda tiska."_qs, u"Želite nadaljevati?"_qs}},
      {4,
       options(&Form("qr3"), true, false, false, true, 3),
       {u"Natisnili boste 4 plačnike na položnico tipa Trojni QR."_qs,
        u"Natisnil se bo rok plačila: 07.04.2025"_qs,
        u"Na prvem listu se bo tiskanje začelo pri spodnjem delu."_qs,
        u"Za vsako položnico se bo prikazal predogled tiska."_qs, u"Želite nadaljevati?"_qs}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(ConfirmationText(c.count, c.options), c.lines.join(QStringLiteral("\r\n\r\n")));
  }
  // firstPart 2 names the middle part, while firstPart 3 in the last case names the bottom part.
  EXPECT_TRUE(ConfirmationText(2, options(&Form("qr3"), false, false, false, false, 2))
                  .contains(u"pri srednjem delu."_qs));
}

}  // namespace
}  // namespace nalogar
