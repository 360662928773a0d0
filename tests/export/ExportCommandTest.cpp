#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "core/UpnQrPayload.h"
#include "export/CheckMode.h"
#include "export/ExportCommand.h"
#include "export/ExportFixture.h"
#include "export/ExportHelp.h"
#include "platform/DataFolder.h"
#include "platform/db/PrintHistory.h"
#include "sheets/JobHistory.h"
#include "sheets/SheetForms.h"
#include "sheets/SheetsJson.h"
#include "support/DamagedSymbols.h"
#include "support/TestFiles.h"

namespace nalogar {
namespace {

const QByteArray kAllEmptyPayload =
    "UPNQR\n\n\n\n\n\n\n\n00000000000\n\n\nPRCP\n\n\nSI56\n\n\n\n\n043\n";

using test::CommandRun;

class ExportCommand : public ::testing::Test {
 protected:
  QString WriteOrders(const QByteArray& json) {
    const QString path = m_dir.filePath(QStringLiteral("nalogi.json"));
    test::WriteBytes(path, json);
    return path;
  }

  CommandRun RunPayload(const QByteArray& json) {
    return RunCommand({QStringLiteral("--payload"), QStringLiteral("--orders"), WriteOrders(json)});
  }

  static CommandRun RunCommand(const QStringList& arguments) { return test::RunExport(arguments); }

  QTemporaryDir m_dir;
};

TEST_F(ExportCommand, EmptyOrderGivesTheShortestPayloadAndIsWarnedAbout) {
  const CommandRun run = RunPayload("[{}, {\"rok\": \"2026-02-03\", \"kodanamena\": null}]");
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, kAllEmptyPayload + kAllEmptyPayload);
  // Nobody can pay an order without the recipient's account: said, as
  // --form says it, while the payloads go out.
  const QByteArray noAccount =
      u": polje \"prejemnik.iban\": Račun prejemnika ni vpisan: nalog brez njega ni mogoče "
      u"plačati.\n"_qs.toUtf8();
  EXPECT_EQ(run.err, "nalogar-export: nalog z indeksom 0" + noAccount +
                         "nalogar-export: nalog z indeksom 1" + noAccount);
  const CommandRun shortAccount =
      RunPayload(R"([{"prejemnik": {"iban": "SI560510000"}, "kodanamena": "OTHR"}])");
  EXPECT_EQ(shortAccount.code, 0);
  EXPECT_TRUE(shortAccount.err.contains("polje \"prejemnik.iban\""))
      << shortAccount.err.toStdString();
}

TEST_F(ExportCommand, EveryFieldOfTheFileReachesThePayload) {
  const CommandRun run = RunPayload(R"([
    {"placnik": {"iban": "111111111111111", "ref1": "SI99", "ref2": "1", "naziv": " Ana Žagar ",
                 "naslov": "Ulica 1", "kraj": "1000 Ljubljana"},
     "prejemnik": {"iban": "056000000012345", "ref1": "SI00", "ref2": "123-45",
                   "naziv": "Društvo", "naslov": "Trg 2", "kraj": "2000 Maribor"},
     "znesek": "1.234,56", "kodanamena": "othr", "namen": "Članarina", "rok": "2026-12-31",
     "tiskajRok": true, "polog": false, "dvig": true, "nujno": true},
    {"znesek": 1234.56},
    {"znesek": "0.01"},
    {"znesek": 999999999.99, "tiskajRok": true, "rok": "2027-01-02"},
    {"prejemnik": {"iban": "SI56 0510-0010 0000 086", "ref1": "SI12", "ref2": "2025 0001 70",
                   "naziv": "Franc\u030c\u00ad"}}
  ])");
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QList<QByteArray> payloads = run.out.split('\n');
  ASSERT_EQ(payloads.size(), 5 * 20 + 1);
  const QByteArray first =
      "UPNQR\n\n\n\n\nAna \xae"
      "agar\nUlica 1\n1000 Ljubljana\n00000123456\n\n\nOTHR\n\xc8lanarina\n"
      "31.12.2026\nSI56056000000012345\nSI00123-45\nDru\xb9tvo\nTrg 2\n2000 Maribor\n141\n";
  EXPECT_EQ(run.out.left(first.size()), first);
  EXPECT_EQ(payloads[20 + 8], "00000123456");  // a JSON number, exactly
  EXPECT_EQ(payloads[40 + 8], "00000000001");
  EXPECT_EQ(payloads[60 + 8], "99999999999");
  EXPECT_EQ(payloads[60 + 13], "02.01.2027");
  // An account and a reference as the bank writes them, a decomposed letter
  // and a soft hyphen: one way in the symbol, as on the sheet.
  EXPECT_EQ(payloads[80 + 14], "SI56051000100000086");
  EXPECT_EQ(payloads[80 + 15], "SI122025000170");
  EXPECT_EQ(payloads[80 + 16], "Fran\xe8");
}

TEST_F(ExportCommand, AFailedRunWritesOneLineNamingOrderAndFieldAndNoOutput) {
  const QByteArray longText = "\"" + QByteArray(300 * 1024, 'a') + "\"";
  const struct {
    QByteArray json;
    const char* expected;  // a part of the error line
  } cases[] = {
      {"[{}", "ni veljaven JSON"},
      {"{}", "seznam"},
      {"[{}, 5]", "nalog z indeksom 1: nalog mora biti JSON objekt"},
      // Orders are read one at a time, yet the file is judged as a whole
      // first, whatever stands where.
      {"[{}, 5, {", "ni veljaven JSON"},
      {"[{}, {}] {}", "ni veljaven JSON"},
      {"[{}, {}}", "ni veljaven JSON (vrstica 1, znak 8)"},
      // Of two values of one name neither is taken.
      {"[{\"znesek\": \"10,00\", \"znesek\": \"99999,99\"}]",
       "nalog z indeksom 0: polje \"znesek\": zapisano dvakrat"},
      {"[{}, {\"placnik\": {\"naziv\": \"" + QByteArray(1 << 20, 'A') + "\"}}]",
       "nalog z indeksom 1: nalog je daljši od 1 MB"},
      {"\xEF\xBB\xBF [{}, 5]", "nalog z indeksom 1: nalog mora biti JSON objekt"},
      // Brackets and quotes inside a text do not end an order, nor does an
      // order longer than what is read at a time.
      {R"([{"namen": "a]},\"{"}, {"namen": 5}])", "nalog z indeksom 1: polje \"namen\""},
      {"[{\"namen\": " + longText + "}, null, true]", "nalog z indeksom 2: nalog mora biti JSON"},
      {"[{}, {\"placnik\": \"Ana\"}]", "nalog z indeksom 1: polje \"placnik\": pričakovan objekt"},
      {"[{\"prejemnik\": {\"iban\": 56}}]", "nalog z indeksom 0: polje \"prejemnik.iban\""},
      {"[{\"znesek\": true}]", "nalog z indeksom 0: polje \"znesek\""},
      {"[{\"znesek\": \"12a\"}]", "polje \"znesek\": \"12a\" ni znesek"},
      {"[{\"znesek\": \"-0,01\"}]", "polje \"znesek\": Znesek \"-0,01\" je negativen."},
      {"[{}, {}, {\"znesek\": 1e12}]",
       "nalog z indeksom 2: polje \"znesek\": Znesek \"1.000.000.000.000,00\" je prevelik"},
      // Never rounded: half a cent is not an amount of an order.
      {"[{\"znesek\": 1.005}]", "polje \"znesek\": Znesek \"1,005\" ima več kot dve decimalki."},
      {"[{\"znesek\": \"0,005\"}]", "polje \"znesek\": Znesek \"0,005\" ima več kot dve"},
      {"[{\"znesek\": \"1,99999\"}]", "polje \"znesek\": Znesek \"1,99999\" ima več kot dve"},
      // Thirty digits are no account, and nothing is cut to make one.
      {"[{\"prejemnik\": {\"iban\": \"SI56 0510 0010 0000 086 0510 0010 0000 086\"}}]",
       "polje \"prejemnik.iban\": Račun ima 30 cifer, pravilen jih ima 15."},
      {"[{\"prejemnik\": {\"iban\": \"SI56 0510 O010\"}}]",
       "polje \"prejemnik.iban\": »SI56 0510 O010« ni številka računa"},
      {"[{\"prejemnik\": {\"ref1\": \"SI00\", \"ref2\": \"1234567890123456789012345\"}}]",
       "polje \"prejemnik.ref2\": Referenca (model in številka) ima 29 znakov, QR koda jih "
       "sprejme največ 26."},
      {"[{\"kodanamena\": \"XXXX\"}]",
       "polje \"kodanamena\": Napačna koda namena, prosimo preverite."},
      {"[{\"rok\": \"2026-13-01\"}]", "polje \"rok\": \"2026-13-01\" ni datum"},
      {"[{\"rok\": 20260101}]", "polje \"rok\": pričakovano besedilo"},
      {"[{\"tiskajRok\": \"true\"}]", "polje \"tiskajRok\": pričakovano true ali false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json.left(60).toStdString());
    const CommandRun run = RunPayload(c.json);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_TRUE(run.err.startsWith("nalogar-export: ")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith('\n'));
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(QString::fromUtf8(c.expected)))
        << run.err.toStdString();
  }
}

// However many orders a file holds, the payloads come out whole and in
// order, and an order refused at the very end still leaves the output empty.
TEST_F(ExportCommand, ManyOrdersComeOutInOrderOrNotAtAll) {
  constexpr int kOrders = 20000;  // more payloads than are kept in memory
  QByteArray json = "[";
  QByteArray expected;
  for (int i = 0; i < kOrders; ++i) {
    const QByteArray n = QByteArray::number(i);
    json += QByteArray(i ? ",\n" : "") + "{\"namen\": \"" + n + "\"}";
    PaymentOrder order;
    order.namen = QString::fromLatin1(n);
    expected += EncodeUpnQrPayload(BuildUpnQrPayload(order));
  }
  const CommandRun run = RunPayload(json + "]");
  EXPECT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out == expected) << run.out.size() << " bytes of " << expected.size();

  const CommandRun refused = RunPayload(json + ", {\"znesek\": \"-1\"}]");
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.out, QByteArray());
  EXPECT_TRUE(refused.err.contains("nalog z indeksom 20000")) << refused.err.toStdString();
}

// What cannot become a symbol, or would become a different order than the
// sheet, is refused alike by both modes, in Slovenian, naming the field; the
// sheets' file is not written.
TEST_F(ExportCommand, BothModesRefuseTheSameOrdersNamingTheField) {
  const QByteArray longName = "\"" + QByteArray(100 * 1024, 'A') + "\"";
  const struct {
    QByteArray json;
    const char* expected;
  } cases[] = {
      {R"([{"prejemnik": {"naziv": "Ana\nSI56999999999999999"}}])",
       "nalog z indeksom 0: polje \"prejemnik.naziv\": Besedilo vsebuje kontrolni znak"},
      {R"([{}, {"namen": "Najemnina\tmaj"}])",
       "nalog z indeksom 1: polje \"namen\": Besedilo vsebuje"},
      {R"([{"placnik": {"kraj": "Kranj\r"}}])", "polje \"placnik.kraj\": Besedilo vsebuje"},
      {R"([{"kodanamena": "OTHR\u2028"}])", "polje \"kodanamena\": Besedilo vsebuje"},
      {R"([{"znesek": "12.500"}])",
       "polje \"znesek\": Znesek \"12.500\" je dvoumen: lahko pomeni 12,50 ali 12.500,00."},
      {R"([{"znesek": "1.234"}])", "polje \"znesek\": Znesek \"1.234\" je dvoumen"},
      {R"([{"znesek": "1,234.56"}])", "polje \"znesek\": \"1,234.56\" ni znesek"},
      {"[{\"placnik\": {\"naziv\": " + longName + "}}]",
       "Podatki naloga so predolgi za QR kodo: 102450 znakov"},
      {R"([{}, {"namen": ")" + QByteArray(400, 'x') + R"("}])",
       "Podatki naloga so predolgi za QR kodo: 447 znakov, sprejme jih "
       "največ 411."},
  };
  const QString pdf = m_dir.filePath(QStringLiteral("listi.pdf"));
  for (const auto& c : cases) {
    const QString orders = WriteOrders(c.json);
    for (const QStringList& mode : {QStringList{QStringLiteral("--payload")},
                                    QStringList{QStringLiteral("--form"), QStringLiteral("qr1"),
                                                QStringLiteral("--out"), pdf}}) {
      const CommandRun run = RunCommand(mode + QStringList{QStringLiteral("--orders"), orders});
      const QString err = QString::fromUtf8(run.err);
      EXPECT_EQ(run.code, 2) << mode.first().toStdString() << " " << err.toStdString();
      EXPECT_TRUE(err.contains(QString::fromUtf8(c.expected)))
          << mode.first().toStdString() << " -> " << err.left(300).toStdString();
      EXPECT_EQ(run.out, QByteArray());
      EXPECT_FALSE(QFile::exists(pdf));
    }
  }
  // The payload names the field most likely to blame.
  EXPECT_TRUE(RunPayload("[{\"placnik\": {\"naziv\": " + longName + "}}]")
                  .err.contains("polje \"placnik.naziv\": Podatki naloga so predolgi"));
  // A JSON number's dot is its decimal point; "12.5" cannot group thousands.
  for (const char* amount : {"12.500", "\"12.5\"", "\"12,500\""})
    EXPECT_EQ(RunPayload("[{\"znesek\": " + QByteArray(amount) + "}]").out.split('\n').at(8),
              "00000001250")
        << amount;
}

// A mistyped name would leave its field at the default in silence (the
// purpose code PRCP, an amount of 0): every mode names it on standard error
// and goes on; --check counts it as a warning.
TEST_F(ExportCommand, EveryModeSaysANameItDoesNotKnowAndGoesOn) {
  const QString orders = WriteOrders(R"([
      {"prejemnik": {"iban": "029220012345670"}, "kodaNamena": "OTHR", "znesek": "10,00"},
      {"prejemnik": {"iban": "029220012345670"}, "kodaNamena": "OTHR", "zn\u0435sek": "20,00"}])");
  const QByteArray said =
      "nalogar-export: nalog z indeksom 0: polje \"kodaNamena\": neznano ime polja (še v 1 "
      "nalogu), nalog ga prezre; ali ste mislili \"kodanamena\"?\n"
      "nalogar-export: nalog z indeksom 1: polje \"zn\xd0\xb5sek\": neznano ime polja, nalog ga "
      "prezre; znaka U+0435 nima nobeno ime polja; ali ste mislili \"znesek\"?\n";
  const QString pdf = m_dir.filePath(QStringLiteral("listi.pdf"));
  const struct {
    QStringList mode;
    int code;
  } cases[] = {
      {{QStringLiteral("--payload")}, kExportOk},
      {{QStringLiteral("--check")}, kExportWarned},
      {{QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--out"), pdf}, kExportOk},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunCommand(c.mode + QStringList{QStringLiteral("--orders"), orders});
    EXPECT_EQ(run.code, c.code) << c.mode.first().toStdString();
    EXPECT_EQ(run.err.toStdString(), said.toStdString()) << c.mode.first().toStdString();
  }
  EXPECT_TRUE(QFile::exists(pdf));
  // A refused run says its refusal alone.
  const CommandRun refused = RunPayload(R"([{"kodaNamena": "OTHR", "znesek": "-1"}])");
  EXPECT_EQ(refused.code, kExportFailed);
  EXPECT_EQ(refused.err.count('\n'), 1) << refused.err.toStdString();
}

// A field only some forms print is said where it asks for something the
// form leaves out (a BIC, "Izjava", a letter), not where it is empty or
// false: the print history writes every field of every form, and its file
// goes to any form without a word.
TEST_F(ExportCommand, AFieldTheFormDoesNotPrintIsSaidWhereItAsksForSomething) {
  FormPart part;
  part.order.prejemnik.iban = QStringLiteral("029220012345670");
  SheetOrders qr;
  qr.parts.emplace_back(part);
  part.bic = QStringLiteral("BANKSI2X");
  part.izjava = true;
  SheetOrders ocr;
  ocr.parts.emplace_back(part);
  const auto check = [&](const SheetForm& written, const SheetOrders& sheet, const char* form) {
    const QByteArray json = QJsonDocument(SheetsToJson(written, {sheet})).toJson();
    return RunCommand({QStringLiteral("--check"), QStringLiteral("--form"),
                       QString::fromLatin1(form), QStringLiteral("--orders"), WriteOrders(json)});
  };
  for (const char* form : {"qr1", "qr3", "ocr1-top", "ocr2"}) {
    const CommandRun run = check(Form("qr1"), qr, form);
    EXPECT_EQ(run.code, kExportOk) << form << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray()) << form;
  }
  EXPECT_EQ(check(Form("ocr1-top"), ocr, "ocr2").err, QByteArray());
  const CommandRun run = check(Form("ocr1-top"), ocr, "qr1");
  EXPECT_EQ(run.code, kExportWarned);
  EXPECT_EQ(run.err.toStdString(),
            "nalogar-export: nalog z indeksom 0: polje \"bic\": obrazec qr1 ga ne natisne, nalog "
            "ga prezre\n"
            "nalogar-export: nalog z indeksom 0: polje \"izjava\": obrazec qr1 ga ne natisne, "
            "nalog ga prezre\n");
}

TEST_F(ExportCommand, WrongArgumentsAreUsageErrors) {
  const QStringList cases[] = {
      {},
      {QStringLiteral("--payload")},
      {QStringLiteral("--payload"), QStringLiteral("--orders")},
      {QStringLiteral("--payload"), QStringLiteral("--orders"), QStringLiteral("a"),
       QStringLiteral("--kaj")},
      {QStringLiteral("--orders"), QStringLiteral("a")},
      {QStringLiteral("--payload"), QStringLiteral("--orders"), m_dir.filePath("ni.json")},
  };
  for (const QStringList& arguments : cases) {
    const CommandRun run = RunCommand(arguments);
    EXPECT_EQ(run.code, 2) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  }
}

TEST_F(ExportCommand, CheckPrintsWhatTheFieldChecksFindPerOrderAndField) {
  const struct {
    QByteArray json;
    int code;
    QByteArray out;
  } cases[] = {
      // Right check digits, empty fields and blank parts pass.
      {R"([{"placnik": {"iban": "056000000012333"},
           "prejemnik": {"iban": "029220012345670", "ref1": "SI12", "ref2": "2024004"}},
          null,
          {"prejemnik": {"iban": "029220012345670", "ref1": "RF18", "ref2": "539007547034"}}])",
       0,
       {}},
      {R"([{"prejemnik": {"iban": "029220012345670"}},
          {"placnik": {"iban": "056000000012334"},
           "prejemnik": {"iban": "029220012345670", "ref1": "SI12", "ref2": "2024005"},
           "namen": "Иван"}])",
       1,
       "nalog z indeksom 1: polje \"placnik.iban\": Kontrolni cifri računa se ne ujemata z "
       "ostalimi: preverite, ali je katera cifra napačna ali sta dve zamenjani.\n"
       "nalog z indeksom 1: polje \"namen\": Znakov »Иван« QR koda ne more zapisati; v kodi "
       "bodo zapisani kot »?«.\n"
       "nalog z indeksom 1: polje \"prejemnik.ref2\": Zadnja cifra reference SI12 je "
       "kontrolna in se ne ujema z ostalimi: preverite, ali je katera cifra napačna ali sta "
       "dve zamenjani.\n"},
  };
  for (const auto& c : cases) {
    const CommandRun run =
        RunCommand({QStringLiteral("--check"), QStringLiteral("--orders"), WriteOrders(c.json)});
    EXPECT_EQ(run.code, c.code) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), c.out.toStdString());
    EXPECT_EQ(run.err, QByteArray());
  }
  // A file that cannot be read is an error, as in every mode.
  const CommandRun broken =
      RunCommand({QStringLiteral("--check"), QStringLiteral("--orders"), WriteOrders("[{")});
  EXPECT_EQ(broken.code, kExportFailed);
  EXPECT_EQ(broken.out, QByteArray());
  EXPECT_EQ(broken.err.count('\n'), 1);
}

// --check never passes what --form refuses: both run the one check of the
// form, and a reference grouped with blanks is read one way by both.
TEST_F(ExportCommand, CheckAndFormAgreeOnEveryOrder) {
  const QString pdf = m_dir.filePath(QStringLiteral("listi.pdf"));
  const struct {
    const char* form;
    QByteArray json;
    int checkCode;
    const char* line;  // of --check, and part of --form's error when it refuses
  } cases[] = {
      {"ocr1-top",
       R"([{"prejemnik": {"iban": "029220012345670", "ref1": "SI12", "ref2": "2025 0001 70"}}])", 0,
       nullptr},
      {"ocr2",
       R"([{"prejemnik": {"iban": "029220012345670"}}, {"prejemnik": {"iban": "029220012345670",
           "ref1": "SI12", "ref2": "2025-0001"}}])",
       2,
       "nalog z indeksom 1: polje \"prejemnik.ref2\": ni mogoče natisniti: Referenca po modelu "
       "SI12 lahko ima samo cifre."},
      {"qr1", R"([{"prejemnik": {"iban": "029220012345670"}, "znesek": 1.005}])", 2,
       "nalog z indeksom 0: polje \"znesek\": ni mogoče natisniti: Znesek \"1,005\" ima več "
       "kot dve decimalki."},
      {"qr3", R"([{"prejemnik": {"iban": "029220012345670"}, "bic": "A\nB"}])", 2,
       "nalog z indeksom 0: polje \"bic\": ni mogoče natisniti: Besedilo vsebuje kontrolni znak"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    const QString orders = WriteOrders(c.json);
    const CommandRun check =
        RunCommand({QStringLiteral("--check"), QStringLiteral("--orders"), orders,
                    QStringLiteral("--form"), QString::fromLatin1(c.form)});
    EXPECT_EQ(check.code, c.checkCode) << check.out.toStdString() << check.err.toStdString();
    const CommandRun form =
        RunCommand({QStringLiteral("--form"), QString::fromLatin1(c.form),
                    QStringLiteral("--orders"), orders, QStringLiteral("--out"), pdf});
    if (!c.line) {
      EXPECT_TRUE(check.out.isEmpty()) << check.out.toStdString();
      EXPECT_EQ(form.code, kExportOk) << form.err.toStdString();
      continue;
    }
    EXPECT_TRUE(check.out.contains(c.line)) << check.out.toStdString();
    EXPECT_EQ(form.code, kExportFailed);
    // The same field and message; the sheet's error may name the part too.
    const QList<QByteArray> said = QByteArray(c.line).split(':');
    EXPECT_TRUE(form.err.contains(said[1])) << form.err.toStdString();
    EXPECT_TRUE(form.err.contains(said.last())) << form.err.toStdString();
  }
}

// The PDF goes aside and replaces only a regular file: a folder, a named
// pipe or the orders file itself is refused and left as it was.
TEST_F(ExportCommand, TheOutputReplacesOnlyARegularFileAndNeverTheOrders) {
  const QString orders = WriteOrders(R"([{"prejemnik": {"iban": "029220012345670"}}])");
  const QByteArray before = test::ReadBytes(orders);
  const QString folder = m_dir.filePath(QStringLiteral("mapa.pdf"));
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString pipe = m_dir.filePath(QStringLiteral("cev.pdf"));
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  for (const QString& out : {folder, pipe, orders}) {
    SCOPED_TRACE(out.toStdString());
    const CommandRun run =
        RunCommand({QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--orders"),
                    orders, QStringLiteral("--out"), out});
    EXPECT_EQ(run.code, kExportFailed);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(QFileInfo(pipe).isFile(), false);
  EXPECT_TRUE(QFileInfo(pipe).exists());
  EXPECT_EQ(test::ReadBytes(orders), before);
  // A regular file is replaced whole.
  const QString file = m_dir.filePath(QStringLiteral("listi.pdf"));
  ASSERT_NO_FATAL_FAILURE(test::WriteBytes(file, "staro"));
  EXPECT_EQ(RunCommand({QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--orders"),
                        orders, QStringLiteral("--out"), file})
                .code,
            kExportOk);
  EXPECT_TRUE(test::ReadBytes(file).startsWith("%PDF"));
}

// Scripts leave no trace unless they ask: with --history the sheets go into
// the program's print history, as the windows' jobs do.
TEST_F(ExportCommand, TheHistoryRecordsTheSheetsOnlyWhenAsked) {
  const QString database = QDir(DataFolderPath()).filePath(QStringLiteral("podatki.dat"));
  QFile::remove(database);
  const QString orders = WriteOrders(R"([{"prejemnik": {"iban": "029220012345670",
                                          "naziv": "Društvo"}}, null])");
  const QString pdf = m_dir.filePath(QStringLiteral("listi.pdf"));
  const QStringList form = {QStringLiteral("--form"),   QStringLiteral("qr3"),
                            QStringLiteral("--orders"), orders,
                            QStringLiteral("--out"),    pdf};
  EXPECT_EQ(RunCommand(form).code, kExportOk);
  EXPECT_FALSE(QFile::exists(database));

  const CommandRun run = RunCommand(form + QStringList{QStringLiteral("--history")});
  SetJobHistory(HistoryMode::Off);
  CloseDatabase();
  EXPECT_EQ(run.code, kExportOk) << run.err.toStdString();
  ASSERT_FALSE(OpenDatabase(database));
  DbError error;
  const auto jobs = ReadHistory(error);
  CloseDatabase();
  ASSERT_TRUE(jobs && jobs->size() == 1u);
  EXPECT_EQ(jobs->front().form, QStringLiteral("qr3"));
  EXPECT_EQ(jobs->front().target, HistoryTarget::Pdf);
  EXPECT_EQ(jobs->front().place, pdf);
  EXPECT_EQ(jobs->front().description, u"Društvo, 1 nalog"_qs);

  // A record that cannot be written is said and the run ends otherwise than
  // "all went well": a history that cannot be opened writes nothing, one
  // that fails at the end keeps the file.
  ASSERT_FALSE(OpenDatabase(database));
  QSqlQuery(Database()).exec(QStringLiteral("DROP TABLE zgodovina"));
  CloseDatabase();
  const CommandRun failed = RunCommand(form + QStringList{QStringLiteral("--history")});
  SetJobHistory(HistoryMode::Off);
  CloseDatabase();
  EXPECT_EQ(failed.code, kExportWarned);
  EXPECT_TRUE(failed.err.contains("--history")) << failed.err.toStdString();
  QFile::remove(pdf);
  test::WriteBytes(database, "ni baza podatkov");
  const CommandRun refused = RunCommand(form + QStringList{QStringLiteral("--history")});
  EXPECT_EQ(refused.code, kExportFailed) << refused.err.toStdString();
  EXPECT_EQ(refused.err.count('\n'), 1);
  EXPECT_FALSE(QFile::exists(pdf));
}

// A symbol that does not read back stops the run, naming its order; no
// file is left, whatever form or output.
TEST_F(ExportCommand, ASymbolThatDoesNotReadBackStopsTheRunNamingItsOrder) {
  const test::DamagedSymbols damaged(test::Damage::OtherPayload, [](const PaymentOrder& order) {
    return order.placnik.naziv == QStringLiteral("Tretji");
  });
  const QString orders = WriteOrders(R"([
      {"placnik": {"naziv": "Prvi"}, "prejemnik": {"iban": "029220012345670"}},
      {"placnik": {"naziv": "Drugi"}, "prejemnik": {"iban": "029220012345670"}},
      {"placnik": {"naziv": "Tretji"}, "prejemnik": {"iban": "029220012345670"}}])");
  const char* outputs[][2] = {{"qr1", "listi.pdf"}, {"qr3", "listi.pdf"}, {"qr1", "listi.png"}};
  for (const auto& [form, name] : outputs) {
    SCOPED_TRACE(testing::Message() << form << " " << name);
    const QString out = m_dir.filePath(QString::fromLatin1(name));
    const CommandRun run =
        RunCommand({QStringLiteral("--form"), QString::fromLatin1(form), QStringLiteral("--orders"),
                    orders, QStringLiteral("--out"), out});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(QString::fromUtf8(run.err),
              u"nalogar-export: nalog z indeksom 2: Koda QR se ob preverjanju ne prebere nazaj "
              u"v podatke naloga; nič ni bilo zapisano.\n"_qs)
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
  }
}

TEST_F(ExportCommand, TheProgramWritesTheBytesUnchanged) {
  const QString program = QStringLiteral(NALOGAR_BINARY_DIR) + "/src/nalogar-export";
  ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
  const struct {
    QByteArray json;
    int code;
    QByteArray out;
    int errLines;  // the order without an account is warned about
  } cases[] = {
      {"[{}]", 0, kAllEmptyPayload, 1},
      {"[{}, {\"kodanamena\": \"x\"}]", 2, {}, 1},
  };
  for (const auto& c : cases) {
    QProcess process;
    process.start(program,
                  {QStringLiteral("--payload"), QStringLiteral("--orders"), WriteOrders(c.json)});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), c.code);
    EXPECT_EQ(process.readAllStandardOutput(), c.out);
    EXPECT_EQ(process.readAllStandardError().count('\n'), c.errLines);
  }
}

// A pipe cannot be read twice, yet the sheets read their orders a second
// time as they are drawn.
TEST_F(ExportCommand, OrdersFromAPipeFillTheSheets) {
  const QString program = QStringLiteral(NALOGAR_BINARY_DIR) + "/src/nalogar-export";
  const QString pdf = m_dir.filePath(QStringLiteral("listi.pdf"));
  QProcess process;
  process.start(program,
                {QStringLiteral("--form"), QStringLiteral("qr3"), QStringLiteral("--orders"),
                 QStringLiteral("/dev/stdin"), QStringLiteral("--out"), pdf});
  ASSERT_TRUE(process.waitForStarted(30000));
  process.write(R"([{"prejemnik": {"iban": "029220012345670"}}, null,
                    {"prejemnik": {"iban": "029220012345670"}}, {}])");
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), kExportOk) << process.readAllStandardError().toStdString();
  EXPECT_TRUE(test::ReadBytes(pdf).startsWith("%PDF"));
}

// A form added to the program is named in the help, with what it is.
TEST_F(ExportCommand, HelpNamesEveryFormWithWhatItIs) {
  const CommandRun run = RunCommand({QStringLiteral("--help")});
  ASSERT_EQ(run.code, kExportOk);
  const QString help = QString::fromUtf8(run.out);
  for (const SheetForm* form : SheetForms()) {
    const QRegularExpression line(QStringLiteral(R"(\n  %1 +\S[^\n]*\n)").arg(form->name));
    EXPECT_TRUE(line.match(help).hasMatch()) << form->name.toStdString() << "\n"
                                             << help.toStdString();
  }
}

// Standard error holds the command's own lines: a broken picture in a letter
// is told in its words, and libpng's own English lines about it stay away.
TEST_F(ExportCommand, StandardErrorHoldsOnlyTheCommandsOwnLines) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QBuffer png;
  png.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&png, "PNG"));
  QByteArray broken = png.data();
  broken[broken.indexOf("IDAT") + 6] ^= 0x55;  // its data no longer match the chunk's CRC
  const QString letter = m_dir.filePath(QStringLiteral("pismo.rtf"));
  test::WriteBytes(letter,
                   "{\\rtf1\\ansi Pismo {\\pict\\pngblip\\picw4\\pich4 " + broken.toHex() + "}}");
  QJsonArray orders{QJsonObject{{QStringLiteral("rtf"), letter}}};
  QProcess process;
  process.start(QStringLiteral(NALOGAR_BINARY_DIR) + "/src/nalogar-export",
                {QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--orders"),
                 WriteOrders(QJsonDocument(orders).toJson()), QStringLiteral("--out"),
                 m_dir.filePath(QStringLiteral("listi.pdf"))});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), kExportOk);
  const QString err = QString::fromUtf8(process.readAllStandardError());
  EXPECT_TRUE(
      err.contains(u"nalogar-export: nalog z indeksom 0: polje \"rtf\": Poškodovana slika je "
                   u"izpuščena.\n"_qs))
      << err.toStdString();
  for (const QString& line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    EXPECT_TRUE(line.startsWith(QStringLiteral("nalogar-export: "))) << line.toStdString();
}

// "--orders -" reads the orders from standard input, in every mode.
TEST_F(ExportCommand, ADashReadsTheOrdersFromStandardInput) {
  const QString program = QStringLiteral(NALOGAR_BINARY_DIR) + "/src/nalogar-export";
  const QString pdf = m_dir.filePath(QStringLiteral("listi.pdf"));
  // An order that passes every check, so that nothing but the result comes out.
  const QString example = QStringLiteral(NALOGAR_SOURCE_DIR "/data/examples/qr1.json");
  const CommandRun fromFile =
      RunCommand({QStringLiteral("--payload"), QStringLiteral("--orders"), example});
  ASSERT_EQ(fromFile.code, kExportOk);
  const struct {
    QStringList mode;
    QByteArray out;
  } cases[] = {
      {{QStringLiteral("--payload")}, fromFile.out},
      {{QStringLiteral("--check")}, {}},
      {{QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--out"), pdf}, {}},
  };
  for (const auto& c : cases) {
    QProcess process;
    process.start(program, c.mode + QStringList{QStringLiteral("--orders"), QStringLiteral("-")});
    process.write(test::ReadBytes(example));
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.readAllStandardError().toStdString(), "") << c.mode[0].toStdString();
    EXPECT_EQ(process.exitCode(), kExportOk) << c.mode[0].toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), c.out) << c.mode[0].toStdString();
  }
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

TEST_F(ExportCommand, TheHelpKeepsItsPartsApartAndListsTheCodesMode) {
  const CommandRun run = RunCommand({QStringLiteral("--help")});
  ASSERT_EQ(run.code, kExportOk);
  const QString help = QString::fromUtf8(run.out);
  for (const char* part : {"\n\nNačini:\n", "\n\nObrazci (OBRAZEC):\n", "\n\nMožnosti:\n"})
    EXPECT_TRUE(help.contains(QString::fromUtf8(part))) << part << "\n" << help.toStdString();
  EXPECT_TRUE(help.contains(QStringLiteral("\n  nalogar-export --codes\n"))) << help.toStdString();
  EXPECT_TRUE(help.contains(QStringLiteral("\n  --codes "))) << help.toStdString();
}

// The help sends the user to the manual only where man finds one: the
// program's page under its prefix, by name when the program is the one on
// the PATH, by its path otherwise; a build folder's page by its path.
TEST_F(ExportCommand, TheHelpNamesTheManualOnlyWhereThereIsOne) {
  const QDir root(m_dir.path());
  const auto makeFile = [&](const QString& relative) {
    root.mkpath(QFileInfo(root.filePath(relative)).path());
    test::WriteBytes(root.filePath(relative), "x");
    QFile::setPermissions(root.filePath(relative),
                          QFile::permissions(root.filePath(relative)) | QFile::ExeOwner);
    return QFileInfo(root.filePath(relative)).canonicalFilePath();
  };
  const QString installedPage = makeFile("usr/share/man/man1/nalogar-export.1.gz");
  makeFile("usr/bin/nalogar-export");
  const QString builtPage = makeFile("build/data/nalogar-export.1.gz");
  makeFile("build/src/nalogar-export");
  makeFile("bare/bin/nalogar-export");
  const QByteArray path = qgetenv("PATH");
  const struct {
    const char* folder;
    bool onPath;
    QString line;
  } cases[] = {
      {"usr/bin", true, QStringLiteral(u"Več: man nalogar-export\n")},
      {"usr/bin", false, u"Več: man -l %1\n"_qs.arg(installedPage)},
      {"build/src", true, u"Več: man -l %1\n"_qs.arg(builtPage)},
      {"bare/bin", true, {}},
  };
  for (const auto& c : cases) {
    const QString folder = root.filePath(QString::fromLatin1(c.folder));
    qputenv("PATH", c.onPath ? folder.toLocal8Bit() + ':' + path : path);
    EXPECT_EQ(ManualLine(folder).toStdString(), c.line.toStdString())
        << c.folder << (c.onPath ? " on the PATH" : "");
  }
  qputenv("PATH", path);
}

// The reason of a file that cannot be read or written is told in Slovenian,
// from the program's reading of the orders to its last flush of the output.
TEST_F(ExportCommand, TheProgramSaysWhyAFileFailedInSlovenian) {
  const QString program = QStringLiteral(NALOGAR_BINARY_DIR) + "/src/nalogar-export";
  const QString missing = m_dir.filePath(QStringLiteral("ni.json"));
  const struct {
    const char* mode;
    QString orders;
    QString stdoutFile;
    QString err;
  } cases[] = {
      {"--payload",
       missing,
       {},
       u"nalogar-export: datoteke \"%1\" ni mogoče brati (datoteka ali mapa ne obstaja)\n"_qs.arg(
           missing)},
#ifdef Q_OS_LINUX
      {"--payload", WriteOrders("[{}]"), QStringLiteral("/dev/full"),
       u"nalogar-export: izhoda ni mogoče zapisati (na disku ni več prostora)\n"_qs},
      // What --check finds is its output: lost, it is said.
      {"--check", WriteOrders("[{}]"), QStringLiteral("/dev/full"),
       u"nalogar-export: izhoda ni mogoče zapisati (na disku ni več prostora)\n"_qs},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    QProcess process;
    if (!c.stdoutFile.isEmpty()) process.setStandardOutputFile(c.stdoutFile);
    process.start(program, {QString::fromLatin1(c.mode), QStringLiteral("--orders"), c.orders});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), kExportFailed);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()).toStdString(), c.err.toStdString());
  }
}

// A picture per sheet: no sheet's file is the orders file, and every file is
// closed as soon as it is written, so a run longer than the files a process
// may hold open goes through.
TEST_F(ExportCommand, PicturesPerSheetSpareTheOrdersFileAndHoldNoFileOpen) {
  QByteArrayList entries;
  for (int i = 0; i < 48; ++i)
    entries << R"({"prejemnik": {"iban": "029220012345670", "naziv": "Društvo"}})";
  const QByteArray json = '[' + entries.join(',') + ']';
  const QString sheet = m_dir.filePath(QStringLiteral("list.png"));
  const QString orders = m_dir.filePath(QStringLiteral("list-2.png"));
  test::WriteBytes(orders, json);
  const CommandRun spared =
      RunCommand({QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--orders"),
                  orders, QStringLiteral("--out"), sheet});
  EXPECT_EQ(spared.code, kExportFailed);
  EXPECT_EQ(test::ReadBytes(orders), json);
  EXPECT_FALSE(QFile::exists(sheet));

#ifdef Q_OS_LINUX
  const QString program = QStringLiteral(NALOGAR_BINARY_DIR) + "/src/nalogar-export";
  QProcess process;
  process.setChildProcessModifier([] {
    const rlimit few{40, 40};
    setrlimit(RLIMIT_NOFILE, &few);
  });
  process.start(program,
                {QStringLiteral("--form"), QStringLiteral("qr1"), QStringLiteral("--orders"),
                 WriteOrders(json), QStringLiteral("--out"), sheet});
  ASSERT_TRUE(process.waitForFinished(280000));
  EXPECT_EQ(process.exitCode(), kExportOk) << process.readAllStandardError().toStdString();
  EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("list-48.png"))));
  EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("list-49.png"))));
#endif
}

}  // namespace
}  // namespace nalogar
