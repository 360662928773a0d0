#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "RegistersFixture.h"
#include "platform/DataFolder.h"
#include "registers/CsvFiles.h"
#include "registers/PayerCsvTransfer.h"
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

// The payers window over a fresh database on a Slovenian system (numbers
// with a decimal comma), with the
// file dialogs answered by the test.
class PayerCsv : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_db.ok()) << m_db.error().toStdString();
    EnsureDataFolder();  // for the log
    QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia));
    SetLocaleDecimalSeparator(u',');
    SetFileChooser([this](QWidget*, const FileDialogRequest& request) {
      m_requests.append(request);
      return m_chosen;
    });
  }
  void TearDown() override {
    SetLocaleDecimalSeparator(QChar());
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
            u"Uvoženih vrstic: 4\nPreskočenih vrstic: 9\n\n"
            u"Vrstica 3 ni uvožena: nima devetih stolpcev, ločenih s podpičjem.\n"
            u"Vrstica 4 ni uvožena: je prazna.\n"
            u"Vrstica 5 ni uvožena: \"dvanajst\" ni znesek (pišite na primer 1.234,56).\n"
            u"Vrstica 6 ni uvožena: IBAN plačnika: Račun ima 17 cifer, pravilen jih ima 15.\n"
            u"Vrstica 8 ni uvožena: Znesek \"12.500\" je dvoumen: lahko pomeni 12,50 ali "
            u"12.500,00. Decimalke ločite z vejico.\n"
            u"Vrstica 10 ni uvožena: Naziv plačnika: Besedilo vsebuje kontrolni znak (na primer "
            u"prelom vrstice ali tabulator), ki ga nalog ne more nositi.\n"
            u"Vrstica 11 ni uvožena: Znesek: Znesek \"-5,00\" je negativen.\n"
            u"Vrstica 12 ni uvožena: Znesek: Znesek \"1.000.000.000,00\" je prevelik: nalog nosi "
            u"največ 999.999.999,99 EUR.\n"
            u"Vrstica 13 ni uvožena: Znesek: Znesek \"1,999\" ima več kot dve decimalki."_qs
                .toStdString());
  EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Warning);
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

// The whole import is one transaction: a line the database refuses ends it
// with nothing stored, the lines before it included, and the message says so.
TEST_F(PayerCsv, RefusedLineStopsTheImportAndKeepsNothing) {
  test::AddPayers(test::SamplePayers());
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
  EXPECT_EQ(message,
            u"Uvoz se je ustavil v vrstici 5:\nBaza podatkov teh podatkov ni sprejela.\n"_qs +
                QDir::toNativeSeparators(m_db.path()) +
                u"\n\nNič ni bilo uvoženo, tudi vrstice pred njo ne: uvoz se shrani le "
                u"v celoti."_qs);
  // The engine's words are in the log, not in the message.
  EXPECT_TRUE(QString::fromLocal8Bit(test::ReadBytes(LogFilePath())).contains("zavrnjeno"));
  EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Error);
  EXPECT_EQ(Stored(), test::SamplePayers());
  EXPECT_EQ(test::WithoutIds(window.List()), test::SamplePayers());
}

// A full disk (here the engine's own page limit, which fails the same way)
// keeps none of the import either: the lines before the failing one were in
// the same transaction.
TEST_F(PayerCsv, FullDatabaseKeepsNoneOfTheImport) {
  QByteArray file = "IBAN;Naziv;Naslov;Kraj;KodaNamena;Namen;Ref1;Ref2;Znesek\r\n";
  for (int i = 0; i < 500; ++i)
    file += QStringLiteral(
                u";Plačnik številka %1;Dolga ulica %1;1000 Ljubljana;OTHR;"
                u"Članarina;;;12,5\r\n")
                .arg(i)
                .toUtf8();
  WriteFile("large.csv", file);
  QSqlQuery pages(Database());
  ASSERT_TRUE(pages.exec("pragma page_count") && pages.next());
  const int count = pages.value(0).toInt();
  ASSERT_TRUE(pages.exec(QStringLiteral("pragma max_page_count = %1").arg(count + 1)));

  const ImportOutcome outcome = ImportPayerFile(Database(), Path("large.csv"), u',');
  ASSERT_TRUE(outcome.dbError);
  EXPECT_GT(outcome.failedLine, 3);  // some lines went in before it
  const QString message = ImportReport(outcome);
  EXPECT_TRUE(
      message.startsWith(u"Uvoz se je ustavil v vrstici %1:\nNa disku ni več prostora "
                         u"za datoteko s podatki.\n"_qs.arg(outcome.failedLine)))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith(
      u"Nič ni bilo uvoženo, tudi vrstice pred njo ne: uvoz se shrani le v celoti."_qs));
  EXPECT_TRUE(Stored().isEmpty());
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

// A file of mixed encodings stores the lines that read in the file's
// encoding as they are, and names the others with their reason: no
// replacement character and no nonsense letters reach the register.
TEST_F(PayerCsv, LinesOfAnotherEncodingAreLeftOutAndNamed) {
  const QString header = u"IBAN;Naziv;Naslov;Kraj;KodaNamena;Namen;Ref1;Ref2;Znesek\r\n"_qs;
  const QString first = u";Žagar Šuštar;;;RENT;;;;\r\n"_qs;
  const QString odd = u";Žiga Čuk;;;RENT;;;;\r\n"_qs;
  const QString last = u";Đurđa Ćosić;;;RENT;;;;\r\n"_qs;
  const auto ansi = [](const QString& text) {
    return QByteArray(QStringEncoder("windows-1250").encode(text));
  };
  const struct {
    const char* name;
    QByteArray bytes;
    const char16_t* reason;
  } cases[] = {
      {"utf8.csv", (header + first).toUtf8() + ansi(odd) + last.toUtf8(),
       u"je videti zapisana v kodni strani Windows-1250, datoteka pa v UTF-8."},
      {"utf8-marked.csv", "\xEF\xBB\xBF" + (header + first).toUtf8() + ansi(odd) + last.toUtf8(),
       u"je videti zapisana v kodni strani Windows-1250, datoteka pa v UTF-8."},
      {"ansi.csv", ansi(header + first) + odd.toUtf8() + ansi(last),
       u"je videti zapisana v UTF-8, datoteka pa v kodni strani Windows-1250."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(DeleteAllPayers(Database()));
    WriteFile(c.name, c.bytes);
    TAPlacniki window;
    Import(window, c.name);
    EXPECT_EQ(m_presenter.texts().last(),
              u"Uvoženih vrstic: 2\nPreskočenih vrstic: 1\n\nVrstica 3 ni uvožena: "_qs +
                  QString::fromUtf16(c.reason));
    QStringList names;
    for (const PayerEntry& payer : Stored()) names << payer.naziv;
    EXPECT_EQ(names, (QStringList{u"Žagar Šuštar"_qs, u"Đurđa Ćosić"_qs}));
  }
}

// A text longer than its column is stored cut and named; a code or reference
// that would become another one is not cut but left out; a line with
// neither a name nor an account (a line of separators alone) is left out.
TEST_F(PayerCsv, LongTextsAreCutAndNamedEmptyPayersLeftOut) {
  const QString name70 = QString(70, u'Ž');
  const QByteArray file =
      "h\r\n" +
      (u";"_qs + name70 + u";Ulica;Kraj;RENT;"_qs + QString(60, u'n') + u";;;\r\n"_qs).toUtf8() +
      QByteArray(500000, ';') + "\r\n;;;;;;;;\r\n;Koda;;;RENTA;;;;\r\n;Referenca;;;RENT;;SI12;" +
      QByteArray(31, '1') + ";\r\n056000000012345;;;;RENT;;;;\r\n" +
      // Longer than any register line: not held whole, however long.
      ";" + QByteArray(1100000, 'N') + ";;;RENT;;;;\r\n";
  WriteFile("long.csv", file);
  TAPlacniki window;
  Import(window, "long.csv");
  EXPECT_EQ(m_presenter.texts().last(),
            u"Uvoženih vrstic: 2\nPreskočenih vrstic: 5\nVrstic s skrajšanim besedilom: 1\n\n"
            u"Vrstica 2 je uvožena, besedilo je skrajšano na 50 znakov: Naziv, Namen.\n"
            u"Vrstica 3 ni uvožena: nima ne naziva ne IBAN-a.\n"
            u"Vrstica 4 ni uvožena: nima ne naziva ne IBAN-a.\n"
            u"Vrstica 5 ni uvožena: Koda namena je daljša od 4 znakov.\n"
            u"Vrstica 6 ni uvožena: Referenca je daljša od 30 znakov.\n"
            u"Vrstica 8 ni uvožena: je daljša od 1 MB."_qs);
  EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Warning);
  const QList<PayerEntry> stored = Stored();
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored[0].naziv, QString(50, u'Ž'));
  EXPECT_EQ(stored[0].namen, QString(50, u'n'));
  EXPECT_EQ(stored[1].iban, "056000000012345");  // an account alone is enough
}

// However many lines are left out, the message names a screenful of them
// and counts the rest.
TEST_F(PayerCsv, ManyLeftOutLinesAreCountedBeyondAScreenful) {
  QByteArray file = "h\r\n;Prvi;;;RENT;;;;\r\n";
  for (int i = 0; i < 40; ++i) file += "kratka\r\n";
  WriteFile("many.csv", file);
  TAPlacniki window;
  Import(window, "many.csv");
  const QStringList lines = m_presenter.texts().last().split(u'\n');
  EXPECT_EQ(lines.first(), u"Uvoženih vrstic: 1"_qs);
  EXPECT_EQ(lines.count(u"Vrstica 3 ni uvožena: nima devetih stolpcev, ločenih s podpičjem."_qs),
            1);
  EXPECT_EQ(lines.filter(u"ni uvožena"_qs).size(), kListedImportNotes);
  EXPECT_EQ(lines.last(), u"(Naštetih je prvih 15 od 40 vrstic.)"_qs);
}

// The program shows its texts the Slovenian way whatever the system says,
// but the file takes the system's separator.
TEST_F(PayerCsv, TheFileTakesTheSystemsDecimalSeparatorNotTheProgramsOwn) {
  SetLocaleDecimalSeparator(QChar());
  const QChar system = QLocale::system().decimalPoint().front();
  QLocale::setDefault(system == u',' ? QLocale(QLocale::English, QLocale::UnitedStates)
                                     : QLocale(QLocale::Slovenian, QLocale::Slovenia));
  ASSERT_NE(QLocale().decimalPoint().front(), system);
  EXPECT_EQ(LocaleDecimalSeparator(), system);
}

// Under either separator an export reads back as it was; a file written
// under the other one is read where it has one meaning and refused where it
// has two, never read as another amount.
TEST_F(PayerCsv, BothSeparatorsRoundTripAndTheOtherIsNeverMisread) {
  const QString other =
      u"h\r\n;Vejica;;;RENT;;;;12,5\r\n;Pika;;;RENT;;;;12.5\r\n;Dvoumna;;;RENT;;;;1,250\r\n"
      u";Dvoumna;;;RENT;;;;1.250\r\n"_qs;
  WriteFile("other.csv", other.toUtf8());
  for (const QChar separator : {QChar(u','), QChar(u'.')}) {
    SCOPED_TRACE(separator.toLatin1());
    SetLocaleDecimalSeparator(separator);
    ASSERT_FALSE(DeleteAllPayers(Database()));
    test::AddPayers(test::SamplePayers());
    TAPlacniki window;
    Export(window, "out.csv");
    EXPECT_TRUE(ReadFile("out.csv").contains(QByteArray(";12") + separator.toLatin1() + "5\r\n"));
    ASSERT_FALSE(DeleteAllPayers(Database()));
    Import(window, "out.csv");
    EXPECT_EQ(Stored(), test::SamplePayers());

    ASSERT_FALSE(DeleteAllPayers(Database()));
    Import(window, "other.csv");
    const QList<PayerEntry> stored = Stored();
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].znesek, Money::FromUnits(125000));
    EXPECT_EQ(stored[1].znesek, Money::FromUnits(125000));
    EXPECT_EQ(stored[2].znesek, Money::FromUnits(12500));  // the one meaning under this separator
    EXPECT_TRUE(m_presenter.texts().last().contains(u"je dvoumen"_qs));
  }
}

// The import runs on a thread of its own under a progress dialog: the window
// goes on handling events (here while the database is busy), and "Prekliči"
// stores nothing. The dialog stays until the work has undone what it wrote.
TEST_F(PayerCsv, ImportRunsOffTheWindowThreadAndCancelStoresNothing) {
  test::AddPayers(test::SamplePayers());
  WriteFile("cancel.csv", QStringEncoder("windows-1250").encode(kSampleCsv));
  QSqlQuery lock(Database());
  ASSERT_TRUE(lock.exec("begin immediate"));
  bool cancelled = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (cancelled) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QProgressDialog*>(widget);
      if (!dialog || dialog->objectName() != "dlgNapredek" || !dialog->isVisible()) continue;
      auto* cancel = dialog->findChild<QPushButton*>();
      ASSERT_TRUE(cancel);
      EXPECT_EQ(cancel->text(), u"Prekliči"_qs);
      EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
      cancel->click();
      EXPECT_TRUE(dialog->isVisible());
      cancelled = true;
      QSqlQuery(Database()).exec("commit");
    }
  });
  watch.start();
  TAPlacniki window;
  Import(window, "cancel.csv");
  watch.stop();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(m_presenter.texts().last(), u"Uvoz je preklican. Nič ni bilo uvoženo."_qs);
  EXPECT_EQ(m_presenter.shown().last().kind, DialogKind::Information);
  EXPECT_EQ(Stored(), test::SamplePayers());
}

// Stopped anywhere, from the first reading to the last line, the import
// stores nothing.
TEST_F(PayerCsv, ImportStoppedAnywhereStoresNothing) {
  QByteArray file = "h\r\n";
  for (int i = 0; i < 20000; ++i) file += ";Plačnik;;;RENT;;;;1\r\n";
  WriteFile("stop.csv", file);
  int calls = 0;
  const ImportOutcome whole = ImportPayerFile(Database(), Path("stop.csv"), u',',
                                              [&calls](qint64, qint64) { return ++calls > 0; });
  ASSERT_EQ(whole.imported, 20000);
  ASSERT_GT(calls, 4);  // each reading reports more than once, and the end
  for (int stop = 1; stop <= calls; ++stop) {
    ASSERT_FALSE(DeleteAllPayers(Database()));
    int left = stop;
    const ImportOutcome outcome = ImportPayerFile(Database(), Path("stop.csv"), u',',
                                                  [&left](qint64, qint64) { return --left > 0; });
    EXPECT_TRUE(outcome.cancelled) << stop;
    EXPECT_TRUE(Stored().isEmpty()) << stop;
  }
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
