#include <gtest/gtest.h>

#include "sheets/FormOrders.h"
#include "sheets/SheetForms.h"

namespace nalogar {
namespace {

QString ErrorOf(const QByteArray& json) {
  const OrdersJsonResult read = ReadOrdersJson(json);
  return read.error ? FormatOrderError(*read.error) : QString();
}

// A file that is not JSON is said in Slovenian, naming where: the line and
// character, and the order when it stands in one. Faults of the shape are
// found by the reader's scan, those inside a text or number by the parser.
TEST(OrdersJson, AFileThatIsNoJsonIsSaidInSlovenianWithItsPlace) {
  QByteArray deep = "[" + QByteArray(65, '[') + QByteArray(65, ']') + "]";
  const struct {
    QByteArray json;
    const char16_t* error;
  } cases[] = {
      {"", u"datoteka je prazna; pričakovan je seznam (JSON array) nalogov"},
      {"{\"znesek\": 1}", u"datoteka mora vsebovati seznam (JSON array) nalogov"},
      {"[{}, {}",
       u"datoteka ni veljaven JSON (vrstica 1, znak 8): konča se sredi seznama nalogov "
       u"(manjka »]«)"},
      {"[{}, {}}",
       u"datoteka ni veljaven JSON (vrstica 1, znak 8): za nalogom manjka vejica "
       u"ali »]«"},
      {"[{},\n ]", u"datoteka ni veljaven JSON (vrstica 2, znak 2): za vejico manjka nalog"},
      {"[{}] {}",
       u"datoteka ni veljaven JSON (vrstica 1, znak 6): za koncem seznama nalogov "
       u"(»]«) so še drugi znaki"},
      {"[{},\r\n  {\"a\": [1 2]}]",
       u"nalog z indeksom 1: ni veljaven JSON (vrstica 2, znak 12): "
       u"za vrednostjo manjka vejica ali »]«"},
      {"[{\"namen\" \"x\"}]",
       u"nalog z indeksom 0: ni veljaven JSON (vrstica 1, znak 11): za "
       u"imenom polja manjka dvopičje"},
      {"[{\"namen\": \"x\",}]",
       u"nalog z indeksom 0: ni veljaven JSON (vrstica 1, znak 16): za "
       u"vejico manjka polje"},
      {"[{namen: \"x\"}]",
       u"nalog z indeksom 0: ni veljaven JSON (vrstica 1, znak 3): "
       u"pričakovano ime polja v narekovajih"},
      {"[{\"polog\": True}]",
       u"nalog z indeksom 0: ni veljaven JSON (vrstica 1, znak 12): "
       u"»True« ni vrednost JSON (pričakovano true, false ali null)"},
      {"[{\"znesek\": 012}]",
       u"nalog z indeksom 0: ni veljaven JSON (vrstica 1, znak 13): "
       u"število »012« ni pravilno zapisano"},
      {"[{\"namen\": \"abc",
       u"nalog z indeksom 0: ni veljaven JSON (vrstica 1, znak 12): "
       u"besedilo nima zaključnega narekovaja"},
      // A letter counts once, however many bytes it has.
      {"[{\"namen\": \"Žiga\", \"kraj\" 1}]",
       u"nalog z indeksom 0: ni veljaven JSON (vrstica 1, "
       u"znak 27): za imenom polja manjka dvopičje"},
      {deep,
       u"nalog z indeksom 0: ni veljaven JSON (vrstica 1, znak 66): vrednosti so gnezdene "
       u"globlje od 64 ravni"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(c.json).toStdString(),
              (u"nalogar-export: "_qs + QString::fromUtf16(c.error)).toStdString())
        << c.json.left(60).toStdString();
  }
  // What only the parser sees is said in the same words, near its place.
  const std::pair<QByteArray, const char16_t*> parsed[] = {
      {"[{\"namen\": \"\xff\"}]", u"besedilo ni zapisano v UTF-8"},
      {"[{\"namen\": \"\\u12\"}]", u"v besedilu je napačno ubežno zaporedje"},
      {"[{\"znesek\": 1e999}]", u"število ni pravilno zapisano"},
  };
  for (const auto& [json, error] : parsed) {
    const QString said = ErrorOf(json);
    EXPECT_TRUE(
        said.startsWith(u"nalogar-export: nalog z indeksom 0: ni veljaven JSON (vrstica 1, "
                        u"znak "_qs))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QString::fromUtf16(error))) << said.toStdString();
  }
}

// JSON parsers keep one of two values of a name in silence: a name given
// twice in one object refuses its order, at any depth, however written.
TEST(OrdersJson, ANameGivenTwiceInOneObjectRefusesItsOrder) {
  const struct {
    QByteArray json;
    const char* error;  // empty: read
  } cases[] = {
      {R"([{}, {"znesek": "10,00", "znesek": "99999,99"}])",
       "nalog z indeksom 1: polje \"znesek\": zapisano dvakrat (drugič: vrstica 1, znak 26); ni "
       "jasno, katera vrednost velja"},
      {"[{\"placnik\": {\"iban\": \"1\",\n \"naziv\": \"A\", \"iban\": \"2\"}}]",
       "nalog z indeksom 0: polje \"placnik.iban\": zapisano dvakrat (drugič: vrstica 2, znak 16)"},
      {R"([{"zn\u0065sek": "10,00", "znesek": "99999,99"}])", "polje \"znesek\": zapisano dvakrat"},
      {R"([{"x": [{"a": 1}, {"b": {"c": 1, "c": 2}}]}])", "polje \"x.b.c\": zapisano dvakrat"},
      // The same name in other objects is no repetition.
      {R"([{"placnik": {"iban": "1"}, "prejemnik": {"iban": "2"}, "x": [{"a": 1}, {"a": 2}]},
          {"placnik": {"iban": "1"}}])",
       ""},
  };
  for (const auto& c : cases) {
    const QString said = ErrorOf(c.json);
    if (*c.error == 0) {
      EXPECT_EQ(said, QString());
    } else {
      EXPECT_TRUE(said.contains(QString::fromUtf8(c.error))) << said.toStdString();
    }
  }
}

// One order is at most 1 MB: a longer one ends the reading where it passes
// the limit, before whatever follows is even read.
TEST(OrdersJson, AnOrderLongerThanOneMegabyteEndsTheReadingAtOnce) {
  const QByteArray huge(2 * 1024 * 1024, 'a');
  EXPECT_EQ(ErrorOf("[{},\n {\"namen\": \"" + huge + "\"}, ]"),
            u"nalogar-export: nalog z indeksom 1: nalog je daljši od 1 MB, kolikor ukaz prebere "
            u"za en nalog (začetek naloga: vrstica 2, znak 2)"_qs);
  EXPECT_EQ(ErrorOf("[{\"namen\": \"" + huge), ErrorOf("[{\"namen\": \"" + huge + "\"}]"));
  // Just under the limit, and any number of blanks between orders, is read.
  const OrdersJsonResult read = ReadOrdersJson("[" + QByteArray(3 * 1024 * 1024, ' ') +
                                               "{\"namen\": \"" + QByteArray(1000 * 1000, 'b') +
                                               "\"}" + QByteArray(3 * 1024 * 1024, '\n') + "]");
  ASSERT_FALSE(read.error) << FormatOrderError(*read.error).toStdString();
  ASSERT_EQ(read.orders.size(), 1u);
  EXPECT_EQ(read.orders[0].part.order.namen.size(), 1000 * 1000);
}

// The file is read in pieces: an escaped quote or a letter's bytes split
// between two of them changes nothing.
TEST(OrdersJson, OrdersAreReadWholeAcrossThePiecesOfTheFile) {
  QByteArray json = "[";
  QStringList expected;
  for (int shift = 0; shift < 4; ++shift) {
    const QByteArray text =
        QByteArray(shift, 'x') + QByteArray(150 * 1024, 'q').replace("q", "\\\"\xc5\xbd");
    json += QByteArray(shift ? "," : "") + "{\"namen\": \"" + text + "\"}";
    expected << QString(shift, u'x') + QString(150 * 1024, u'q').replace(u"q"_qs, u"\"Ž"_qs);
  }
  const OrdersJsonResult read = ReadOrdersJson(json + "]");
  ASSERT_FALSE(read.error) << FormatOrderError(*read.error).toStdString();
  ASSERT_EQ(read.orders.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(read.orders[i].part.order.namen == expected[i]) << i;
}

// A name the file does not know is noted with the known name it is most
// likely a typo of; a field only some forms print is noted when it asks
// for something, and said only for a form that does not print it.
TEST(OrdersJson, NamesBesideTheOrdersFieldsAreNotedAndSaidOncePerName) {
  OrdersFile file(QByteArray(R"([
      {"kodaNamena": "OTHR", "placnik": {"nazv": "Ana"}, "bic": "", "izjava": false},
      {"kodaNamena": "OTHR", "zn\u0435sek": "10,00", "rtf": "dopis.rtf", "datum": "2026-01-02"},
      {"kodaNamena": "OTHR", "izjava": true, "tiskajNaslov": true, "bic": "BANKSI2X"}])"));
  JsonOrder entry;
  int index = 0;
  std::optional<OrderFieldError> problem;
  ASSERT_TRUE(file.next(entry, index, problem));
  ASSERT_EQ(entry.notes.size(), 2u);
  EXPECT_EQ(entry.notes[0].key, u"kodaNamena"_qs);
  EXPECT_EQ(entry.notes[0].hint, u"; ali ste mislili \"kodanamena\"?"_qs);
  EXPECT_EQ(entry.notes[1].key, u"placnik.nazv"_qs);
  while (file.next(entry, index, problem)) ASSERT_FALSE(problem);
  ASSERT_FALSE(file.error());
  file.rewind();  // read again, as the sheets are drawn: nothing is said twice
  while (file.next(entry, index, problem)) continue;

  const QString unknown =
      u"nalogar-export: nalog z indeksom 0: polje \"kodaNamena\": neznano ime polja (še v 2 "
      u"nalogih), nalog ga prezre; ali ste mislili \"kodanamena\"?\n"
      u"nalogar-export: nalog z indeksom 0: polje \"placnik.nazv\": neznano ime polja, nalog ga "
      u"prezre; ali ste mislili \"naziv\"?\n"
      u"nalogar-export: nalog z indeksom 1: polje \"zn\u0435sek\": neznano ime polja, nalog ga "
      u"prezre; znaka U+0435 nima nobeno ime polja; ali ste mislili \"znesek\"?\n"_qs;
  EXPECT_EQ(QString::fromUtf8(KeyWarningLines(file, nullptr)).toStdString(), unknown.toStdString());
  EXPECT_EQ(QString::fromUtf8(KeyWarningLines(file, &Form("qr3"))).toStdString(),
            (unknown +
             u"nalogar-export: nalog z indeksom 1: polje \"rtf\": obrazec qr3 ga ne natisne, "
             u"nalog ga prezre\n"
             u"nalogar-export: nalog z indeksom 2: polje \"bic\": obrazec qr3 ga ne natisne, "
             u"nalog ga prezre\n"
             u"nalogar-export: nalog z indeksom 2: polje \"izjava\": obrazec qr3 ga ne natisne, "
             u"nalog ga prezre\n"
             u"nalogar-export: nalog z indeksom 2: polje \"tiskajNaslov\": obrazec qr3 ga ne "
             u"natisne, nalog ga prezre\n"_qs)
                .toStdString());
  const QString onOcr = QString::fromUtf8(KeyWarningLines(file, &Form("ocr2")));
  EXPECT_TRUE(onOcr.contains(u"polje \"rtf\": obrazec ocr2"_qs)) << onOcr.toStdString();
  EXPECT_TRUE(onOcr.contains(u"polje \"tiskajNaslov\": obrazec ocr2"_qs)) << onOcr.toStdString();
  EXPECT_FALSE(onOcr.contains(u"\"bic\""_qs) || onOcr.contains(u"\"izjava\""_qs));
}

// However many different unknown names a file holds, a person reads a
// short list and memory holds no more.
TEST(OrdersJson, ManyUnknownNamesAreListedUpToALimit) {
  QByteArray json = "[";
  for (int i = 0; i < 200; ++i) json += (i ? ",{\"x" : "{\"x") + QByteArray::number(i) + "\": 1}";
  OrdersFile file(json + "]");
  JsonOrder entry;
  int index = 0;
  std::optional<OrderFieldError> problem;
  while (file.next(entry, index, problem)) continue;
  const QList<QByteArray> lines = KeyWarningLines(file, nullptr).split('\n');
  ASSERT_EQ(lines.size(), KeyNotes::kListed + 2);
  EXPECT_EQ(QString::fromUtf8(lines[KeyNotes::kListed]),
            u"nalogar-export: neznana imena polj, ki tu niso izpisana: še 150"_qs);
}

}  // namespace
}  // namespace nalogar
