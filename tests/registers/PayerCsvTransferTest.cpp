#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "RegistersFixture.h"
#include "platform/DataFolder.h"
#include "registers/CsvFiles.h"
#include "registers/Placniki.h"
#include "registers/RegisterStore.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

using test::ScriptedPresenter;

// What the export of the sample payers writes on a Slovenian system.
const QString kSampleCsv =
    u"IBAN;Naziv;Naslov;Kraj;KodaNamena;Namen;Ref1;Ref2;Znesek\r\n"
    u"056000000012345;Čebelarstvo Šuštar;Žabja ulica 3;1000 Ljubljana;RENT;"
    u"Najemnina čćđšž ČĆĐŠŽ;SI12;2024-15;12,5\r\n"
    u"029000001234567;Đurđa Ćosić;Cesta 1;2000 Maribor;OTHR;Članarina;SI00;7;100\r\n"
    u";Janez Novak;;;PRCP;;;;\r\n"_qs;

// The payers window over a fresh database on a Slovenian system, with the
// file dialogs answered by the test.
class PayerCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_db.ok()) << m_db.error().toStdString();
    EnsureDataFolder();  // for the log
    QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia));
    SetFileChooser([this](QWidget*, const FileDialogRequest& request) {
      m_requests.append(request);
      return m_chosen;
    });
  }
  void TearDown() override {
    SetFileChooser(nullptr);
    QLocale::setDefault(QLocale::c());
  }

  QString Path(const QString& name) const { return m_dir.filePath(name); }
  void WriteFile(const QString& name, const QByteArray& bytes) {
    test::WriteBytes(Path(name), bytes);
  }
  QByteArray ReadFile(const QString& name) { return test::ReadBytes(Path(name)); }
  void Import(TAPlacniki& window, const QString& name) {
    m_chosen = Path(name);
    window.sbUvoziClick();
  }
  void Export(TAPlacniki& window, const QString& name) {
    m_chosen = Path(name);
    m_presenter.Answer(true);
    window.sbIzvozClick();
  }
  QList<PayerEntry> Stored() { return test::WithoutIds(LoadPayers(Database()).rows); }

  test::TempDatabase m_db;
  QTemporaryDir m_dir;
  ScriptedPresenter m_presenter;
  QString m_chosen;
  QList<FileDialogRequest> m_requests;
};

TEST_F(PayerCsv, RoundTripInEveryEncodingKeepsSlovenianLettersAndAmounts) {
  // Each file is written here with the platform's converters, independently
  // of the program's own codec.
  const struct {
    const char* name;
    QByteArray mark;
    QStringConverter::Encoding unicode;  // unused for the code page
    bool codePage;
  } cases[] = {
      {"ansi.csv", {}, QStringConverter::Utf8, true},
      {"utf8.csv", QByteArray::fromHex("efbbbf"), QStringConverter::Utf8, false},
      {"utf16le.csv", QByteArray::fromHex("fffe"), QStringConverter::Utf16LE, false},
      {"utf16be.csv", QByteArray::fromHex("feff"), QStringConverter::Utf16BE, false},
      {"utf8-unmarked.csv", {}, QStringConverter::Utf8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(DeleteAllPayers(Database()));
    QStringEncoder encoder =
        c.codePage ? QStringEncoder("windows-1250") : QStringEncoder(c.unicode);
    const QByteArray original = c.mark + QByteArray(encoder.encode(kSampleCsv));
    WriteFile(c.name, original);

    TAPlacniki window;
    Import(window, c.name);
    EXPECT_EQ(m_presenter.texts().last(), u"Uvoženih vrstic: 3"_qs);
    EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Information);
    EXPECT_EQ(Stored(), test::SamplePayers());
    EXPECT_EQ(test::WithoutIds(window.List()), test::SamplePayers());

    // Written back in the imported file's encoding, with its mark.
    Export(window, QString("out-") + c.name);
    EXPECT_EQ(m_presenter.texts().last(), "Izvoz opravljen.");
    EXPECT_EQ(ReadFile(QString("out-") + c.name), original);

    ASSERT_FALSE(DeleteAllPayers(Database()));
    Import(window, QString("out-") + c.name);
    EXPECT_EQ(Stored(), test::SamplePayers());
  }
}

TEST_F(PayerCsv, ExportAsksFirstUsesTheSaveDialogAndReplacesAnExistingFile) {
  test::AddPayers(test::SamplePayers());
  WriteFile("old.csv", "older and much longer content than the header line itself\r\n");
  TAPlacniki window;
  Export(window, "old.csv");
  EXPECT_EQ(m_presenter.texts().first(),
            u"Seznam vseh plačnikov bo izvožen v tekstovno CSV datoteko. Nadaljujem?"_qs);
  ASSERT_EQ(m_requests.size(), 1);
  EXPECT_TRUE(m_requests[0].save);
  EXPECT_EQ(m_requests[0].title, "CSV");
  EXPECT_EQ(m_requests[0].defaultSuffix, "csv");
  EXPECT_EQ(m_requests[0].defaultName, "Nalogar_placniki");
  EXPECT_EQ(ReadFile("old.csv"), QStringEncoder("windows-1250").encode(kSampleCsv));

  m_presenter.clear();
  m_presenter.Answer(false);
  window.sbIzvozClick();
  EXPECT_EQ(m_requests.size(), 1);  // "Ne": no dialog
  EXPECT_EQ(m_presenter.texts().size(), 1);
}

TEST_F(PayerCsv, CancelledOrFailedExportSaysSoAndWritesNothing) {
  test::AddPayers(test::SamplePayers());
  TAPlacniki window;
  m_chosen.clear();  // the dialog was cancelled
  m_presenter.Answer(true);
  window.sbIzvozClick();
  EXPECT_EQ(m_presenter.texts().last(), "Izvoz preklican.");
  EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Error);

  Export(window, "no-such-folder/out.csv");
  EXPECT_TRUE(m_presenter.texts().last().startsWith(u"Datoteke ni mogoče zapisati:"_qs));
  EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Error);
  EXPECT_FALSE(m_presenter.texts().contains("Izvoz opravljen."));
}

TEST_F(PayerCsv, TextTheCodePageCannotHoldIsExportedAsMarkedUtf8) {
  PayerEntry payer = test::SamplePayers().at(2);
  payer.naziv = u"Иван Петров"_qs;
  test::AddPayers({payer});
  TAPlacniki window;
  Export(window, "out.csv");
  EXPECT_TRUE(ReadFile("out.csv").startsWith("\xEF\xBB\xBF"));
  ASSERT_FALSE(DeleteAllPayers(Database()));
  Import(window, "out.csv");
  EXPECT_EQ(Stored(), QList{payer});
}

TEST_F(PayerCsv, EveryLineEndIsReadAndTheHeaderIsSkipped) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    ASSERT_FALSE(DeleteAllPayers(Database()));
    const QString text = QString(kSampleCsv).replace("\r\n", end);
    WriteFile("ends.csv", QStringEncoder("windows-1250").encode(text));
    TAPlacniki window;
    Import(window, "ends.csv");
    EXPECT_EQ(Stored(), test::SamplePayers()) << QByteArray(end).toHex().constData();
  }
}

TEST_F(PayerCsv, HeaderOnlyOrEmptyFileImportsNothing) {
  TAPlacniki window;
  WriteFile("header.csv", "IBAN;Naziv;Naslov;Kraj;KodaNamena;Namen;Ref1;Ref2;Znesek\r\n");
  WriteFile("empty.csv", "");
  for (const char* name : {"header.csv", "empty.csv"}) {
    Import(window, name);
    EXPECT_EQ(m_presenter.texts().last(), u"Uvoženih vrstic: 0"_qs) << name;
  }
  EXPECT_TRUE(Stored().isEmpty());
}

TEST_F(PayerCsv, LinesThatCannotBeAPayerAreSkippedAndReportedByNumber) {
  WriteFile("mixed.csv",
            "whatever the first line holds\r\n"
            "SI56 0560-0000 0012 345;Prvi;;;RENT;;SI12;1;12,5\r\n"  // 2: the bank's way
            "Drugi;;;\r\n"                                          // 3: four fields
            "\r\n"                                                  // 4: empty
            ";Tretji;;;RENT;;;;dvanajst\r\n"                        // 5: not an amount
            "SI5605600000001234599;Cetrti;;;RENT;;;;\r\n"           // 6: 17 digits, not cut
            ";Peti;;;OTHR;;;;100;extra\r\n"                         // 7: extra fields ignored
            ";Sesti;;;OTHR;;;;12.500\r\n"                           // 8: ambiguous amount
            ";Sedmi;;;OTHR;;;;12.345.678,99\r\n"                    // 9: read whole
            ";Osmi\x01;;;OTHR;;;;\r\n"                              // 10: a control character
            ";Deveti;;;OTHR;;;;-5\r\n"                              // 11: negative
            ";Deseti;;;OTHR;;;;1.000.000.000,00\r\n"                // 12: too large
            ";Enajsti;;;OTHR;;;;1,999\r\n"                          // 13: never rounded
            ";Dvanajsti;;;XXXX;;SI12;2025 0001 70;\r\n");           // 14: any code, grouped
  TAPlacniki window;
  Import(window, "mixed.csv");
  EXPECT_EQ(m_presenter.texts().last().toStdString(),
            u"Uvoženih vrstic: 4\nPreskočene vrstice: 3, 4, 5, 6, 8, 10, 11, 12, 13\n"
            u"Vrstica 5: \"dvanajst\" ni znesek (pišite na primer 1.234,56).\n"
            u"Vrstica 6: IBAN plačnika: Račun ima 17 cifer, pravilen jih ima 15.\n"
            u"Vrstica 8: Znesek \"12.500\" je dvoumen: lahko pomeni 12,50 ali 12.500,00. "
            u"Decimalke ločite z vejico.\n"
            u"Vrstica 10: Naziv plačnika: Besedilo vsebuje kontrolni znak (na primer prelom "
            u"vrstice ali tabulator), ki ga nalog ne more nositi.\n"
            u"Vrstica 11: Znesek: Znesek \"-5,00\" je negativen."_qs.toStdString());
  const QList<PayerEntry> stored = Stored();
  ASSERT_EQ(stored.size(), 4);
  EXPECT_EQ(stored[0].iban, "056000000012345");
  EXPECT_EQ(stored[0].znesek, Money::FromUnits(125000));
  EXPECT_EQ(stored[1].naziv, u"Peti"_qs);
  EXPECT_EQ(stored[1].znesek, Money::FromUnits(1000000));
  EXPECT_EQ(stored[2].znesek, Money::FromCents(1234567899));
  EXPECT_EQ(stored[3].naziv, u"Dvanajsti"_qs);
  EXPECT_EQ(stored[3].kodanamena, u"XXXX"_qs);
  EXPECT_EQ(stored[3].ref2, u"2025000170"_qs);
  EXPECT_FALSE(stored[3].hasZnesek);

  Import(window, "mixed.csv");  // no check for doubles: every payer twice
  EXPECT_EQ(Stored().size(), 8);
}

TEST_F(PayerCsv, RefusedLineStopsTheImportAndKeepsTheLinesBeforeIt) {
  QSqlQuery trigger(Database());
  ASSERT_TRUE(
      trigger.exec("create trigger refuse before insert on placniki when new.naziv = 'NAPAKA' "
                   "begin select raise(abort, 'zavrnjeno'); end"));
  WriteFile("refused.csv",
            "h\r\n;Prvi;;;RENT;;;;\r\nkratka\r\n;Drugi;;;RENT;;;;\r\n;NAPAKA;;;RENT;;;;\r\n"
            ";Tretji;;;RENT;;;;\r\n");
  TAPlacniki window;
  Import(window, "refused.csv");
  const QString message = m_presenter.texts().last();
  EXPECT_TRUE(
      message.startsWith(u"Uvoz se je ustavil v vrstici 5:\nBaza podatkov teh podatkov "
                         u"ni sprejela.\n"_qs +
                         QDir::toNativeSeparators(m_db.path())))
      << message.toStdString();
  // The engine's words are in the log, not in the message.
  EXPECT_FALSE(message.contains("zavrnjeno"));
  EXPECT_TRUE(QString::fromLocal8Bit(test::ReadBytes(LogFilePath())).contains("zavrnjeno"));
  EXPECT_TRUE(message.endsWith(u"Uvoženih vrstic: 2\nPreskočene vrstice: 3"_qs));
  EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Error);
  ASSERT_EQ(Stored().size(), 2);
  EXPECT_EQ(Stored()[1].naziv, "Drugi");
  EXPECT_EQ(window.List().size(), 2);
}

// A pipe would wait for a writer and a device could give bytes without end:
// only regular files of a sane size are read, and the user is told why not.
TEST_F(PayerCsv, OnlyRegularFilesOfALimitedSizeAreImported) {
  test::AddPayers(test::SamplePayers());
  QFile large(Path("large.csv"));
  ASSERT_TRUE(large.open(QIODevice::WriteOnly));
  ASSERT_TRUE(large.resize(kMaxCsvFileBytes + 1));  // sparse: no time, no disk
  large.close();
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("mapa.csv"));
  struct Case {
    QString path;
    QString message;
  };
  QList<Case> cases = {
      {Path("large.csv"), u"Datoteka je prevelika za uvoz (največ 64 MB):"_qs},
      {Path("mapa.csv"), u"To ni navadna datoteka, zato je ni mogoče uvoziti:"_qs},
  };
#ifndef Q_OS_WIN
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.csv")).constData(), 0600), 0);
  cases.append({Path("pipe.csv"), u"To ni navadna datoteka, zato je ni mogoče uvoziti:"_qs});
  cases.append({"/dev/zero", u"To ni navadna datoteka, zato je ni mogoče uvoziti:"_qs});
#endif
  TAPlacniki window;
  for (const Case& c : cases) {
    m_presenter.clear();
    m_chosen = c.path;
    window.sbUvoziClick();
    ASSERT_EQ(m_presenter.shown().size(), 1) << c.path.toStdString();
    EXPECT_TRUE(m_presenter.texts().last().startsWith(c.message))
        << m_presenter.texts().last().toStdString();
    EXPECT_TRUE(m_presenter.texts().last().contains(QDir::toNativeSeparators(c.path)));
    EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Error);
  }
  EXPECT_EQ(Stored(), test::SamplePayers());
}

TEST_F(PayerCsv, UnreadableFileChangesNothing) {
  test::AddPayers(test::SamplePayers());
  TAPlacniki window;
  Import(window, "missing.csv");
  ASSERT_EQ(m_presenter.shown().size(), 1);
  EXPECT_TRUE(m_presenter.texts().last().startsWith(u"Datoteke ni mogoče odpreti:"_qs));
  EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Error);
  EXPECT_EQ(Stored(), test::SamplePayers());

  m_presenter.clear();
  m_chosen.clear();  // cancelled: no message at all
  window.sbUvoziClick();
  EXPECT_TRUE(m_presenter.shown().isEmpty());
  EXPECT_FALSE(m_requests.last().save);
}

TEST_F(PayerCsv, HelpNamesTheFormat) {
  TAPlacniki window;
  window.sbPomocClick();
  EXPECT_EQ(m_presenter.texts(),
            QStringList{u"Datoteka CSV za uvoz mora imeti devet stolpcev, enako razporejenih kot "
                        u"jih ima seznam plačnikov.\n\nStolpci morajo biti ločeni s podpičjem (;). "
                        u"Prva vrstica v datoteki se ignorira.\n\nZa primer veljavne CSV "
                        u"datoteke lahko uporabite datoteko, ki jo izvozi program."_qs});
  EXPECT_EQ(m_presenter.shown().at(0).kind, DialogKind::Information);
}

}  // namespace
}  // namespace nalogar
