// The question asked before printing orders the field checks doubt.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "sheets/JobHistory.h"
#include "shell/PrintAction.h"
#include "support/PdfFilePrintSink.h"
#include "support/SampleOrders.h"
#include "support/ScriptedPresenter.h"
#include "support/StoredPrintKeys.h"
#include "support/TempDatabase.h"

namespace nalogar {
namespace {

TEST(FieldWarningsQuestion, NamesSheetAndPartWhereThereAreSeveralAndStopsAtTen) {
  const QString line = QStringLiteral(u"IBAN prejemnika: napačna cifra");
  const std::vector<FieldFinding> found{{CheckedField::RecipientIban, u"napačna cifra"_qs}};
  // One sheet of one form: the warnings alone.
  EXPECT_EQ(FieldWarningsQuestion(Form("qr1"), {{0, 1, found}}, 1),
            QStringLiteral(u"Podatki naloga morda niso pravilni:\n\n") + line +
                QStringLiteral(u"\n\nŽelite vseeno tiskati?"));
  // A triple sheet names the part; a run of several sheets the sheet too.
  EXPECT_EQ(FieldWarningsQuestion(Form("qr3"), {{0, 2, found}}, 1),
            QStringLiteral(u"Podatki naloga morda niso pravilni:\n\nSrednji del:\n") + line +
                QStringLiteral(u"\n\nŽelite vseeno tiskati?"));
  EXPECT_EQ(FieldWarningsQuestion(Form("ocr2"), {{0, 1, found}, {2, 2, found}}, 3),
            QStringLiteral(u"Podatki naloga morda niso pravilni:\n\nList 1, Zgornji del:\n") +
                line + QStringLiteral(u"\n\nList 3, Spodnji del:\n") + line +
                QStringLiteral(u"\n\nŽelite vseeno tiskati?"));

  std::vector<PartWarnings> many;
  for (int sheet = 0; sheet < 13; ++sheet) many.push_back({sheet, 1, found});
  const QString question = FieldWarningsQuestion(Form("qr1"), many, 13);
  EXPECT_TRUE(question.contains(QStringLiteral(u"List 10:\n")));
  EXPECT_FALSE(question.contains(QStringLiteral(u"List 11:")));
  EXPECT_TRUE(question.endsWith(
      QStringLiteral(u"\n\n… še delov z opozorili: 3.\n\nŽelite vseeno tiskati?")));
}

// A job whose record the print history cannot take is said after it went
// out; the print stands.
TEST(PresentOutcome, ARecordThatCannotBeWrittenIsSaid) {
  test::TempDatabase database;
  QTemporaryDir dir;
  test::PdfFilePrintSink sink(dir.path());
  test::ScopedPrintSink installed(sink);
  test::ScriptedPresenter messages;
  SetJobHistory(HistoryMode::EveryJob);
  SettingsStore().Write(keys::qr1::Predogled, false);
  QSqlQuery(database.db()).exec(QStringLiteral("DROP TABLE zgodovina"));
  EXPECT_FALSE(PrintSheets(Form("qr1"), {SheetOrders::Of(FormPart(test::FullOrder()))}));
  SetJobHistory(HistoryMode::Off);
  EXPECT_EQ(sink.prints(), 1);
  ASSERT_EQ(messages.shown().size(), 1);
  EXPECT_EQ(messages.shown()[0].kind, DialogKind::Warning);
  EXPECT_TRUE(messages.texts()[0].startsWith(
      u"Poslano na tiskalnik »PDF«.\n\nPosla ni bilo mogoče zapisati v zgodovino tiskanja: "_qs))
      << messages.texts()[0].toStdString();
}

}  // namespace
}  // namespace nalogar
