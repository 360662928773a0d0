#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include "platform/ReportPdfProbe.h"
#include "shell/Nastavitve.h"
#include "support/Controls.h"
#include "support/PdfFilePrintSink.h"
#include "support/ScriptedPresenter.h"

using namespace nalogar;

namespace {

// Replaces the modal showing for one test: looks at the dialog, changes it,
// and confirms or cancels.
class Shower {
 public:
  explicit Shower(std::function<bool(TANastavitve&)> act) { SetPrintSettingsShower(act); }
  ~Shower() { SetPrintSettingsShower(nullptr); }
};

int Spin(TANastavitve& d, const char* name) { return d.findChild<QSpinBox*>(name)->value(); }

bool Check(TANastavitve& d, const char* name) { return d.findChild<QCheckBox*>(name)->isChecked(); }

bool Shown(TANastavitve& d, const char* name) {
  return d.findChild<QWidget*>(name)->isVisibleTo(&d);
}

QStringList AllKeys() { return QSettings("Velnik", "Nalogar").allKeys(); }

class NastavitveTest : public ::testing::Test {
 protected:
  void SetUp() override { QSettings("Velnik", "Nalogar").clear(); }
};

TEST_F(NastavitveTest, SingleQrOnAFreshSystemShowsTheDefaults) {
  Shower shower([](TANastavitve& d) {
    EXPECT_EQ(d.windowTitle(), "Nastavitve za enojni QR");
    for (const char* name :
         {"seLevo", "seGor", "seQRLevo", "seQRGor", "sePlacnikLevo", "sePlacnikGor"})
      EXPECT_EQ(Spin(d, name), 0) << name;
    for (const char* name : {"seRobZgoraj", "seRobSpodaj", "seRobLevo", "seRobDesno"})
      EXPECT_EQ(Spin(d, name), 40) << name;
    EXPECT_TRUE(Check(d, "cPredogled"));
    EXPECT_FALSE(Check(d, "cSivo"));
    EXPECT_FALSE(Shown(d, "cOCR"));
    EXPECT_TRUE(d.IsTabShown(TANastavitve::RoboviRtf));
    EXPECT_FALSE(d.IsTabShown(TANastavitve::PosameznoTrojni));
    EXPECT_EQ(d.findChild<QTabWidget*>()->currentIndex(), TANastavitve::Zamiki);
    return false;
  });
  EXPECT_FALSE(EditPrintSettings(Form("qr1"), nullptr));
  EXPECT_TRUE(AllKeys().isEmpty());
}

TEST_F(NastavitveTest, EachFormShowsItsPartsAndWritesOnlyItsOwnKeys) {
  struct Case {
    const char* form;
    const char* caption;
    bool triple, rtf, ocr, qr;
    QStringList keys;
  };
  const QStringList ocr = {"ZamikLevo", "ZamikGor", "Predogled", "TiskajOCR"};
  auto prefixed = [](const QString& section, const QStringList& names) {
    QStringList result;
    for (const QString& n : names) result << section + "/" + n;
    return result;
  };
  const Case cases[] = {
      {"qr1", "Nastavitve za enojni QR", false, true, false, true,
       prefixed("Qr1",
                {"ZamikLevo", "ZamikGor", "ZamikQRLevo", "ZamikQRGor", "Predogled", "RobZgoraj",
                 "RobSpodaj", "RobLevo", "RobDesno", "RobSivo", "PlacnikLevo", "PlacnikGor"})},
      {"qr3", "Nastavitve za trojni QR", true, false, false, true,
       prefixed("Qr3",
                {"ZamikLevo", "ZamikGor", "ZamikQRLevo", "ZamikQRGor", "ZamikLevo1", "ZamikGor1",
                 "ZamikLevo2", "ZamikGor2", "ZamikLevo3", "ZamikGor3", "Predogled"})},
      {"ocr1-top", "Nalogar - Nastavitve", false, false, true, false, prefixed("Ocr1", ocr)},
      {"ocr2", "Nalogar - Nastavitve", false, false, true, false, prefixed("Ocr2", ocr)},
      {"ocr3", "Nalogar - Nastavitve", false, false, true, false, prefixed("Ocr3", ocr)},
  };
  for (const Case& c : cases) {
    SetUp();
    Shower shower([&](TANastavitve& d) {
      EXPECT_EQ(d.windowTitle(), c.caption);
      EXPECT_EQ(d.IsTabShown(TANastavitve::PosameznoTrojni), c.triple);
      EXPECT_EQ(d.IsTabShown(TANastavitve::RoboviRtf), c.rtf);
      EXPECT_EQ(Shown(d, "cOCR"), c.ocr);
      EXPECT_EQ(Shown(d, "seQRLevo"), c.qr);
      // Change every field, so a key written from the wrong control shows.
      int value = -15;
      for (QSpinBox* spin : d.findChildren<QSpinBox*>()) spin->setValue(value--);
      for (QCheckBox* check : d.findChildren<QCheckBox*>()) check->toggle();
      return true;
    });
    EXPECT_TRUE(EditPrintSettings(Form(c.form), nullptr));
    QStringList written = AllKeys();
    written.sort();
    QStringList expected = c.keys;
    expected.sort();
    EXPECT_EQ(written, expected) << c.caption;
  }
}

TEST_F(NastavitveTest, ValuesGoToTheirOwnKeysAndComeBack) {
  Shower change([](TANastavitve& d) {
    d.findChild<QSpinBox*>("seLevo")->setValue(-15);
    d.findChild<QSpinBox*>("seGor3")->setValue(7);
    d.findChild<QSpinBox*>("seQRGor")->setValue(2);
    d.findChild<QCheckBox*>("cPredogled")->setChecked(false);
    return true;
  });
  ASSERT_TRUE(EditPrintSettings(Form("qr3"), nullptr));
  const QSettings raw("Velnik", "Nalogar");
  EXPECT_EQ(raw.value("Qr3/ZamikLevo").toInt(), -15);
  EXPECT_EQ(raw.value("Qr3/ZamikGor3").toInt(), 7);
  EXPECT_EQ(raw.value("Qr3/ZamikQRGor").toInt(), 2);
  EXPECT_EQ(raw.value("Qr3/ZamikGor1").toInt(), 0);
  EXPECT_FALSE(raw.value("Qr3/Predogled").toBool());

  Shower look([](TANastavitve& d) {
    EXPECT_EQ(Spin(d, "seLevo"), -15);
    EXPECT_EQ(Spin(d, "seGor3"), 7);
    EXPECT_FALSE(Check(d, "cPredogled"));
    d.findChild<QSpinBox*>("seLevo")->setValue(99);
    return false;
  });
  EXPECT_FALSE(EditPrintSettings(Form("qr3"), nullptr));
  EXPECT_EQ(QSettings("Velnik", "Nalogar").value("Qr3/ZamikLevo").toInt(), -15);
}

}  // namespace

TEST_F(NastavitveTest, TheLetterMarginsOfferOnlyWhatLeavesALetter) {
  Shower shower([](TANastavitve& d) {
    auto* top = d.findChild<QSpinBox*>("seRobZgoraj");
    auto* bottom = d.findChild<QSpinBox*>("seRobSpodaj");
    auto* left = d.findChild<QSpinBox*>("seRobLevo");
    auto* right = d.findChild<QSpinBox*>("seRobDesno");
    top->setValue(-100);
    EXPECT_EQ(top->value(), 0);
    top->setValue(800);
    EXPECT_LT(top->value() + bottom->value(), 750);
    top->setValue(700);
    bottom->setValue(700);
    EXPECT_LT(top->value() + bottom->value(), 750);
    left->setValue(400);
    right->setValue(400);
    EXPECT_LT(left->value() + right->value(), 794);
    return true;
  });
  ASSERT_TRUE(EditPrintSettings(Form("qr1"), nullptr));
  const PrintSettings s = ReadPrintSettings(Form("qr1").settings);
  EXPECT_EQ(s.letter.top, 700);
  EXPECT_LT(s.letter.top + s.letter.bottom, 750);
  EXPECT_GE(s.letter.bottom, 0);
}

namespace {

void Type(TANastavitve& d, const char* name, const char* text) {
  d.findChild<QLineEdit*>(name)->setText(QString::fromUtf8(text));
}

TEST_F(NastavitveTest, MillimetresAreAddedToTheOffsetsAsLayoutPixels) {
  test::ScriptedPresenter messages;
  Shower shower([&](TANastavitve& d) {
    d.findChild<QSpinBox*>("seLevo")->setValue(5);
    d.findChild<QSpinBox*>("seGor")->setValue(-3);
    Type(d, "eMmDesno", "0,5");
    Type(d, "eMmDol", "-1.2");
    test::Click(d, "sbPristej");
    EXPECT_EQ(Spin(d, "seLevo"), 7);  // 1.89 px
    EXPECT_EQ(Spin(d, "seGor"), -8);  // -4.54 px
    EXPECT_EQ(test::Text(d, "eMmDesno"), "");
    EXPECT_TRUE(messages.shown().isEmpty());

    // A text that is no number changes neither offset and stays to be fixed.
    Type(d, "eMmDesno", "1");
    Type(d, "eMmDol", "1,2,3");
    test::Click(d, "sbPristej");
    EXPECT_EQ(Spin(d, "seLevo"), 7);
    EXPECT_EQ(Spin(d, "seGor"), -8);
    EXPECT_EQ(test::Text(d, "eMmDol"), "1,2,3");
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().value(0).contains(u"»1,2,3«"));
    EXPECT_EQ(messages.shown().value(0).kind, DialogKind::Error);

    // Enter in a millimetre field adds; it does not press "Shrani".
    d.show();
    Type(d, "eMmDol", "");
    QTest::keyClick(d.findChild<QLineEdit*>("eMmDesno"), Qt::Key_Return);
    EXPECT_EQ(Spin(d, "seLevo"), 11);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    return false;
  });
  EXPECT_FALSE(EditPrintSettings(Form("ocr2"), nullptr));
  EXPECT_TRUE(AllKeys().isEmpty());
}

// The triple QR's parts are moved in millimetres on their own tab, each part
// its own offsets; the general ones and the other parts' stay.
TEST_F(NastavitveTest, MillimetresMoveTheChosenPartOfTheTripleSheet) {
  test::ScriptedPresenter messages;
  Shower shower([&](TANastavitve& d) {
    auto* part = d.findChild<QComboBox*>("cbMmDel");
    EXPECT_EQ(part->count(), 3);
    EXPECT_EQ(part->itemText(1), "Srednji del");
    d.findChild<QSpinBox*>("seLevo2")->setValue(4);
    part->setCurrentIndex(1);
    Type(d, "eMmDesnoDel", "0,5");
    Type(d, "eMmDolDel", "-1.2");
    test::Click(d, "sbPristejDel");
    EXPECT_EQ(Spin(d, "seLevo2"), 6);
    EXPECT_EQ(Spin(d, "seGor2"), -5);
    EXPECT_EQ(test::Text(d, "eMmDesnoDel"), "");
    // Enter adds as the button does, here to the bottom part.
    d.show();
    part->setCurrentIndex(2);
    Type(d, "eMmDolDel", "1");
    QTest::keyClick(d.findChild<QLineEdit*>("eMmDolDel"), Qt::Key_Enter);
    EXPECT_EQ(Spin(d, "seGor3"), 4);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    for (const char* untouched : {"seLevo", "seGor", "seLevo1", "seGor1", "seLevo3"})
      EXPECT_EQ(Spin(d, untouched), 0) << untouched;
    EXPECT_TRUE(messages.shown().isEmpty());
    return true;
  });
  EXPECT_TRUE(EditPrintSettings(Form("qr3"), nullptr));
  EXPECT_EQ(QSettings("Velnik", "Nalogar").value("Qr3/ZamikGor2").toInt(), -5);
}

// A button's caption keeps clear of its edges, as on every other button.
TEST_F(NastavitveTest, TheMoveButtonsCaptionHasRoomInside) {
  Shower shower([](TANastavitve& d) {
    d.show();
    for (const char* name : {"sbPristej", "sbPristejDel"}) {
      const auto* button = d.findChild<QPushButton*>(name);
      const int text = button->fontMetrics().horizontalAdvance(button->text());
      EXPECT_GE(button->width() - text, 2 * 10) << name;
    }
    return false;
  });
  EditPrintSettings(Form("qr3"), nullptr);
}

TEST_F(NastavitveTest, TabGoesFromTheOffsetsThroughTheMoveToTheQrOffsets) {
  Shower shower([](TANastavitve& d) {
    QStringList order;
    QWidget* w = d.findChild<QWidget*>("seLevo");
    for (int steps = 0; steps < 200 && order.size() < 6; ++steps, w = w->nextInFocusChain())
      if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty() &&
          !w->objectName().startsWith("qt_"))
        order << w->objectName();
    EXPECT_EQ(order,
              (QStringList{"seLevo", "seGor", "eMmDesno", "eMmDol", "sbPristej", "seQRLevo"}));
    return false;
  });
  EditPrintSettings(Form("qr1"), nullptr);
}

// "Testni list" prints what the fields hold now, through the print seam,
// previewing or not as "Prikaži predogled tiska" says, and stores nothing.
TEST_F(NastavitveTest, TheTestSheetUsesTheUnsavedOffsetsAndStoresNothing) {
  constexpr double kPx = 25.4 / 96;
  constexpr double kInset = 0.4;
  QTemporaryDir dir;
  test::PdfFilePrintSink sink{dir.path()};
  test::ScopedPrintSink installed{sink};
  test::ScriptedPresenter messages;
  Shower shower([&](TANastavitve& d) {
    d.findChild<QSpinBox*>("seLevo")->setValue(38);
    d.findChild<QSpinBox*>("seGor")->setValue(-19);
    d.findChild<QSpinBox*>("seLevo2")->setValue(19);
    d.findChild<QSpinBox*>("seQRGor")->setValue(30);
    test::Click(d, "sbTestniList");
    d.findChild<QCheckBox*>("cPredogled")->setChecked(false);
    test::Click(d, "sbTestniList");
    return false;
  });
  EXPECT_FALSE(EditPrintSettings(Form("qr3"), nullptr));
  EXPECT_TRUE(AllKeys().isEmpty());
  ASSERT_EQ(sink.previews(), 1);
  ASSERT_EQ(sink.prints(), 1);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(u"Poslano na tiskalnik »PDF«.")});

  struct Case {
    const char* name;
    double left, top;  // the box's corner with no offsets, mm
    int dx, dy;        // layout pixels
  };
  const Case cases[] = {
      {"lPlIBAN", 106.9, 7.1, 38, -19},
      {"l2PlIBAN", 106.9, 106.4, 57, -19},
      {"imgQR2", 66.1, 109.0, 57, 11},
  };
  for (const QString& pdf : sink.files()) {
    const std::vector<test::PdfWord> words = test::ReadPdfWords(pdf);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const test::PdfWord* word = test::FindWord(words, c.name);
      ASSERT_TRUE(word);
      EXPECT_NEAR(word->left, c.left + c.dx * kPx + kInset, 0.05);
      EXPECT_NEAR(word->top, c.top + c.dy * kPx + kInset, 0.05);
    }
  }
}

}  // namespace
