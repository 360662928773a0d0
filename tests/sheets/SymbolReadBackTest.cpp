// Every symbol is read back by an independent reader before it leaves:
// as drawn, and where its sheet puts it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "sheets/OutputJob.h"
#include "sheets/SheetRun.h"
#include "support/DamagedSymbols.h"
#include "support/PdfFilePrintSink.h"
#include "support/SampleOrders.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using test::Damage;

// A triple sheet of three payers, "Plačnik1" to "Plačnik3".
SheetOrders TripleSheet() {
  SheetOrders sheet;
  for (int part = 1; part <= 3; ++part) {
    PaymentOrder order = test::FullOrder();
    order.placnik.naziv = QStringLiteral(u"Plačnik%1").arg(part);
    sheet.parts.emplace_back(FormPart(order));
  }
  return sheet;
}

class SymbolReadBack : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  test::PdfFilePrintSink sink{dir.filePath(QStringLiteral("tiskalnik"))};
  test::ScopedPrintSink installed{sink};

  void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tiskalnik"))); }
};

TEST_F(SymbolReadBack, ASheetWhoseSymbolDoesNotSayItsOrderGoesNowhere) {
  const QString pdf = dir.filePath(QStringLiteral("listi.pdf"));
  const QString png = dir.filePath(QStringLiteral("listi.png"));
  const OutputTarget targets[] = {OutputTarget::Printer(), OutputTarget::Preview(),
                                  OutputTarget::Pdf(pdf, false), OutputTarget::Pdf(pdf, true),
                                  OutputTarget{TargetKind::Png, png, false, false}};
  for (const Damage damage : {Damage::Wiped, Damage::OtherPayload}) {
    const test::DamagedSymbols damaged(damage, [](const PaymentOrder& order) {
      return order.placnik.naziv == QStringLiteral(u"Plačnik2");
    });
    for (const OutputTarget& target : targets) {
      SCOPED_TRACE(testing::Message() << int(damage) << "/" << int(target.kind));
      PreparedRun prepared = PrepareSheetRun(Form("qr3"), {TripleSheet(), TripleSheet()}, {});
      ASSERT_TRUE(prepared.run);
      const JobOutcome result = RunOutputJob(*prepared.run, target);
      ASSERT_TRUE(result.error);
      EXPECT_EQ(*result.error,
                QStringLiteral(u"1. list: Koda QR v srednjem delu obrazca se ob preverjanju ne "
                               u"prebere nazaj v podatke naloga, zato ni bilo natisnjeno nič."));
      ASSERT_TRUE(prepared.run->unreadSymbol());
      EXPECT_EQ(prepared.run->unreadSymbol()->sheet, 0);
      EXPECT_EQ(prepared.run->unreadSymbol()->part, 2);
      EXPECT_FALSE(QFile::exists(pdf));
      EXPECT_FALSE(QFile::exists(png));
    }
  }
  // Decided before a job started: the printer and the preview saw nothing.
  EXPECT_EQ(sink.prints(), 0);
  EXPECT_EQ(sink.previews(), 0);
}

// What the sheet puts over a symbol, or a move that takes it off the
// sheet, is read with it; a symbol near other items but clear of them
// still goes out.
TEST_F(SymbolReadBack, WhatLiesOverASymbolOnTheSheetIsReadWithIt) {
  const QString letter = dir.filePath(QStringLiteral("pismo.rtf"));
  QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
  for (int line = 0; line < 60; ++line) rtf += "Spo\\'9atovani, pismo za vse pla\\'e8nike.\\par ";
  test::WriteBytes(letter, rtf + "}");
  constexpr int kMm = 4;  // layout pixels, roughly a millimetre each
  const struct {
    const char* name;
    Offset qr;
    bool withLetter;
    bool reads;
  } cases[] = {
      {"where the form puts it", {}, true, true},
      {"moved up, under the letter", {0, -30 * kMm}, true, false},
      {"moved up, with no letter", {0, -30 * kMm}, false, true},
      {"moved right, under the order's texts", {35 * kMm, 0}, false, false},
      {"moved left, beside the receipt's texts", {-12 * kMm, 0}, false, true},
      {"moved off the sheet's left edge", {-80 * kMm, 0}, false, false},
      {"moved off the sheet's bottom edge", {0, 90 * kMm}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintSettings settings;
    settings.qr = c.qr;
    SheetOrders sheet = SheetOrders::Of(FormPart(test::FullOrder()));
    if (c.withLetter) sheet.letter = letter;
    PreparedRun prepared = PrepareSheetRun(Form("qr1"), {sheet}, settings);
    ASSERT_TRUE(prepared.run);
    const int before = sink.prints();
    const JobOutcome result = RunOutputJob(*prepared.run, OutputTarget::Printer());
    EXPECT_EQ(result.ok(), c.reads);
    EXPECT_EQ(sink.prints() - before, c.reads ? 1 : 0);
    if (c.reads) continue;
    ASSERT_TRUE(result.error);
    EXPECT_EQ(*result.error,
              QStringLiteral(u"Koda QR se ob preverjanju ne prebere, ker jo na listu prekriva "
                             u"drugo besedilo ali pa jo zamiki potisnejo čez rob lista. Preverite "
                             u"zamike v nastavitvah tiskanja. Natisnjeno ni bilo nič."));
  }
}

// A job that cannot be taken back reads every symbol before it starts, yet
// builds each page once: a page is built for the read-back only where
// something may cover a symbol, and that page is the one the job prints.
TEST_F(SymbolReadBack, APrinterOrPreviewJobBuildsEachPageOnce) {
  constexpr int kMm = 4;  // layout pixels, roughly a millimetre each
  const struct {
    const char* name;
    Offset qr;
  } cases[] = {
      {"nothing near the symbols", {}},
      {"beside the receipt's texts, read on its page", {-12 * kMm, 0}},
  };
  for (const auto& c : cases) {
    for (const OutputTarget& target : {OutputTarget::Printer(), OutputTarget::Preview()}) {
      SCOPED_TRACE(testing::Message() << c.name << "/" << int(target.kind));
      PrintSettings settings;
      settings.qr = c.qr;
      std::vector<SheetOrders> sheets;
      for (int i = 0; i < 3; ++i) sheets.push_back(SheetOrders::Of(FormPart(test::FullOrder())));
      PreparedRun prepared = PrepareSheetRun(Form("qr1"), sheets, settings);
      ASSERT_TRUE(prepared.run);
      int drawn = 0;
      sink.onPage = [&drawn](const report::Report&) { ++drawn; };
      const JobOutcome result = RunOutputJob(*prepared.run, target);
      sink.onPage = nullptr;
      ASSERT_TRUE(result.ok()) << result.error->toStdString();
      EXPECT_EQ(drawn, 3);
      EXPECT_EQ(prepared.run->pagesBuilt(), 3);
    }
  }
}

}  // namespace
}  // namespace nalogar
