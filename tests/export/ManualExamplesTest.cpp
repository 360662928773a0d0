// The examples of the export command's manual page run as the page tells
// them. The page shows the files of data/examples/ as they are (the build
// puts them in): the orders files, and what the command makes of them in the
// *.txt files beside them.
//
// When the command's words or payloads change on purpose, run this test once
// with NALOGAR_WRITE_EXAMPLES=1: it writes what the command says now into the
// *.txt files, to be looked over and committed; the page follows them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "core/PurposeCodes.h"
#include "core/TextEncoding.h"
#include "export/ExportCommand.h"
#include "export/ExportFixture.h"
#include "platform/ReportPdfProbe.h"
#include "support/QrReadBack.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

const QDir kExamples(QStringLiteral(NALOGAR_SOURCE_DIR "/data/examples"));

using test::CommandRun;

QString Example(const char* name) { return kExamples.filePath(QString::fromLatin1(name)); }

// What the command said against the example's expected file, or, when asked
// to, the file written anew from it.
void ExpectExampleOutput(const QByteArray& said, const char* name) {
  if (qEnvironmentVariableIsSet("NALOGAR_WRITE_EXAMPLES")) {
    test::WriteBytes(Example(name), said);
    return;
  }
  EXPECT_EQ(said.toStdString(), test::ReadBytes(Example(name)).toStdString()) << name;
}

TEST(ManualExamples, EveryOrdersFileFillsItsSheetsWithoutAWarning) {
  const struct {
    const char* file;
    const char* form;
    std::vector<QStringList> payersPerSheet;
  } cases[] = {
      {"qr1.json", "qr1", {{"Ana Novak"}}},
      {"qr3.json", "qr3", {{"Ana Novak", "Bojan Kos"}}},
      {"ocr1.json", "ocr1-top", {{"Ana Novak"}}},
      {"ocr1.json", "ocr1-bottom", {{"Ana Novak"}}},
      {"ocr2.json", "ocr2", {{"Ana Novak", "Bojan Kos"}}},
      {"ocr3.json", "ocr3", {{"Ana Novak", "Bojan Kos", "Cvetka Zupan"}}},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " on " + c.form);
    const CommandRun checked =
        test::RunExport({QStringLiteral("--check"), QStringLiteral("--form"),
                         QString::fromLatin1(c.form), QStringLiteral("--orders"), Example(c.file)});
    EXPECT_EQ(checked.code, kExportOk) << checked.out.toStdString() << checked.err.toStdString();

    const QString pdf = dir.filePath(QString::fromLatin1(c.form) + QStringLiteral(".pdf"));
    const CommandRun run = test::RunExport({QStringLiteral("--form"), QString::fromLatin1(c.form),
                                            QStringLiteral("--orders"), Example(c.file),
                                            QStringLiteral("--out"), pdf});
    ASSERT_EQ(run.code, kExportOk) << run.err.toStdString();
    EXPECT_EQ(run.err.toStdString(), "");
    const int sheets = int(c.payersPerSheet.size());
    for (int sheet = 0; sheet < sheets; ++sheet) {
      QStringList words;
      for (const test::PdfWord& word : test::ReadPdfWords(pdf, sheet + 1)) words << word.text;
      const QString text = words.join(QLatin1Char(' '));
      for (const QString& payer : c.payersPerSheet[std::size_t(sheet)])
        EXPECT_TRUE(text.contains(payer)) << payer.toStdString() << " on sheet " << sheet;
    }
    EXPECT_TRUE(test::ReadPdfWords(pdf, sheets + 1).empty()) << "more than " << sheets << " sheets";
  }
}

// The payload the page shows is what the printed symbol says.
TEST(ManualExamples, TheSingleQrSymbolCarriesThePayloadThePageShows) {
  const CommandRun payload = test::RunExport(
      {QStringLiteral("--payload"), QStringLiteral("--orders"), Example("qr1.json")});
  ASSERT_EQ(payload.code, kExportOk) << payload.err.toStdString();
  QStringDecoder iso88592(kIso88592);
  ExpectExampleOutput(QString(iso88592(payload.out)).toUtf8(), "qr1.payload.txt");

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("qr1.pdf"));
  ASSERT_EQ(
      test::RunExport({QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--orders"),
                       Example("qr1.json"), QStringLiteral("--out"), pdf})
          .code,
      kExportOk);
  constexpr int kDpi = 300;
  const test::FoundQr symbol = test::FindQrOnPage(test::RasterizePdf(pdf, kDpi), kDpi);
  ASSERT_TRUE(symbol.found);
  EXPECT_EQ(symbol.bytes, payload.out);
}

// The faulty file's findings: on standard output with --check (exit code 1),
// on standard error with --form, which still writes the sheet (exit code 0).
TEST(ManualExamples, TheFaultyFileGivesTheFindingsThePageShows) {
  const CommandRun checked = test::RunExport(
      {QStringLiteral("--check"), QStringLiteral("--orders"), Example("napake.json")});
  EXPECT_EQ(checked.code, 1);
  EXPECT_EQ(checked.err.toStdString(), "");
  ExpectExampleOutput(checked.out, "napake.check.txt");

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("napake.pdf"));
  const CommandRun rendered =
      test::RunExport({QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--orders"),
                       Example("napake.json"), QStringLiteral("--out"), pdf});
  EXPECT_EQ(rendered.code, kExportOk);
  EXPECT_EQ(rendered.out.toStdString(), "");
  ExpectExampleOutput(rendered.err, "napake.form.txt");
  EXPECT_TRUE(QFile::exists(pdf));
}

// The page lists the purpose codes as --codes prints them: every code of the
// table, one a line.
TEST(ManualExamples, ThePageListsThePurposeCodesAsTheCommandPrintsThem) {
  const CommandRun codes = test::RunExport({QStringLiteral("--codes")});
  ASSERT_EQ(codes.code, kExportOk) << codes.err.toStdString();
  EXPECT_EQ(codes.err.toStdString(), "");
  EXPECT_EQ(QString::fromUtf8(codes.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            PurposeCodes());
  ExpectExampleOutput(codes.out, "kode.txt");
}

// Read as man shows it, the page holds every example file as it is.
TEST(ManualExamples, ThePageShowsEveryExampleFileAsItIs) {
  if (QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty())
    GTEST_FAIL() << "man is missing: install man-db (scripts/setup.sh does)";
  QProcess man;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
  man.setProcessEnvironment(environment);
  man.start(QStringLiteral("man"),
            {QStringLiteral("-l"), QStringLiteral(NALOGAR_BINARY_DIR "/data/nalogar-export.1")});
  ASSERT_TRUE(man.waitForFinished(60000));
  // Filled lines break and stretch where they will: words and their order count.
  const QString page = QString::fromUtf8(man.readAllStandardOutput()).simplified();
  ASSERT_FALSE(page.isEmpty()) << man.readAllStandardError().toStdString();

  const QStringList files = kExamples.entryList(QDir::Files);
  EXPECT_GE(files.size(), 6);
  for (const QString& file : files) {
    const QString text = QString::fromUtf8(test::ReadBytes(kExamples.filePath(file))).simplified();
    EXPECT_TRUE(page.contains(text)) << file.toStdString() << " is not on the page as it is";
  }
}

}  // namespace
}  // namespace nalogar
