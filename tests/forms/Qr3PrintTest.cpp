// "Tiskaj!" of the triple QR window through the print seam.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "forms/common/PanelPrint.h"
#include "platform/ReportPdfProbe.h"
#include "platform/settings/SettingsKeys.h"
#include "sheets/SheetLayout.h"
#include "support/DamagedSymbols.h"
#include "support/PdfFilePrintSink.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/StoredPrintKeys.h"

namespace nalogar {
namespace {

class Qr3Print : public ::testing::Test {
 protected:
  // Every test starts with preview off, so the first job in a test counts as a print; the switch
  // test turns preview on itself for its second job.
  void SetUp() override { SettingsStore().Write(keys::qr3::Predogled, false); }

  // The triple window's three parts, each with its print switch.
  static std::vector<WindowPart> Parts(bool top, bool middle, bool bottom) {
    // Each part gets a full order with its own payer name (Plačnik1 to Plačnik3), so the words
    // read back from a PDF show which parts reached the sheet; the second field is the part's
    // 1-based position.
    std::vector<WindowPart> parts;
    const bool print[] = {top, middle, bottom};
    for (int i = 0; i < 3; ++i) {
      FormPart part(test::FullOrder());
      part.order.placnik.naziv = QStringLiteral(u"Plačnik%1").arg(i + 1);
      parts.push_back({part, i + 1, print[i], {}});
    }
    return parts;
  }
  // An empty result means the job went through; a value carries the text and kind of the dialog
  // that stopped it.
  static std::optional<PrintProblem> PrintQr3(const std::vector<WindowPart>& parts) {
    return PrintWindowParts(Form("qr3"), parts);
  }

  // Member order matters: the directory exists before the sink takes its path, and the sink exists
  // before ScopedPrintSink installs it for the fixture's lifetime; destruction runs in reverse.
  QTemporaryDir dir;
  test::PdfFilePrintSink sink{dir.path()};
  test::ScopedPrintSink installed{sink};
  test::ScriptedPresenter messages;
};

TEST_F(Qr3Print, SwitchesDecideWhichPartsPrintOnTheOneSheet) {
  // With preview off this job counts as a print and writes file 0; the next one, with preview on,
  // counts as a preview and writes file 1.
  ASSERT_FALSE(PrintQr3(Parts(true, false, true)));
  SettingsStore().Write(keys::qr3::Predogled, true);
  ASSERT_FALSE(PrintQr3(Parts(false, true, false)));
  EXPECT_EQ(sink.prints(), 1);
  EXPECT_EQ(sink.previews(), 1);
  EXPECT_EQ(sink.lastJobName(), QStringLiteral("TrojniUPN"));

  const struct {
    int file;
    QStringList payers;
  } cases[] = {
      {0, {u"Plačnik1"_qs, u"Plačnik3"_qs}},
      {1, {u"Plačnik2"_qs}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto words = test::ReadPdfWords(sink.files()[c.file]);
    QStringList payers;
    int web = 0;
    for (const test::PdfWord& w : words) {
      // A payer name is kept once, in first-seen word order, so a name printed several times in
      // one part still matches the expected list.
      if (w.text.startsWith(u"Plačnik"_qs) && !payers.contains(w.text)) payers << w.text;
      if (w.text == PrintedWebAddress()) ++web;
    }
    EXPECT_EQ(payers, c.payers);
    // The web address is counted three times in each file, even when only one or two parts are
    // switched on.
    EXPECT_EQ(web, 3);
  }
}

TEST_F(Qr3Print, AWrongCodeStopsTheSheetEvenInAPartThatIsOff) {
  const struct {
    std::size_t part;
    bool print;
    const char* message;
  } cases[] = {
      {0, true, "Napačna koda namena (zgornji del), prosimo preverite."},
      {1, false, "Napačna koda namena (srednji del), prosimo preverite."},
      {2, false, "Napačna koda namena (spodnji del), prosimo preverite."},
  };
  for (const auto& c : cases) {
    std::vector<WindowPart> parts = Parts(true, true, true);
    // For the middle and bottom parts the switch is turned off, so the code check runs whether or
    // not the part would print.
    parts[c.part].print = c.print;
    parts[c.part].order.order.kodanamena = QStringLiteral("XYZW");
    // A later part's code is looked at only after the earlier ones passed.
    if (c.part < 2) parts[2].order.order.kodanamena = QStringLiteral("ABCD");
    const auto problem = PrintQr3(parts);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, QString::fromUtf8(c.message));
    EXPECT_EQ(problem->kind, DialogKind::Error);
  }
  // None of the three rejected sheets wrote a file.
  EXPECT_TRUE(sink.files().isEmpty());
}

// The window tells which part's symbol does not read back, and nothing is
// printed or shown.
TEST_F(Qr3Print, ASymbolThatDoesNotReadBackIsToldNamingItsPart) {
  // Only the bottom part's order (payer Plačnik3) gets a wiped symbol, and it stays wiped while
  // this object lives.
  const test::DamagedSymbols damaged(test::Damage::Wiped, [](const PaymentOrder& order) {
    return order.placnik.naziv == QStringLiteral(u"Plačnik3");
  });
  // Both the print path and the preview path must reject the sheet.
  for (const bool preview : {false, true}) {
    SettingsStore().Write(keys::qr3::Predogled, preview);
    const auto problem = PrintQr3(Parts(true, true, true));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text,
              QStringLiteral(u"Koda QR v spodnjem delu obrazca se ob preverjanju ne prebere nazaj "
                             u"v podatke naloga, zato ni bilo natisnjeno nič."));
    EXPECT_EQ(problem->kind, DialogKind::Error);
  }
  EXPECT_EQ(sink.prints() + sink.previews(), 0);
}

}  // namespace
}  // namespace nalogar
