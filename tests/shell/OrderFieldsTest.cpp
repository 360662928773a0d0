#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "shell/OrderFields.h"

namespace nalogar {
namespace {

// How a text reaches a field.
enum class Way { Typed, Pasted, Set };

const char* Name(Way way) {
  switch (way) {
    case Way::Typed:
      return "typed";
    case Way::Pasted:
      return "pasted";
    case Way::Set:
      return "set";
  }
  return "";
}

void Enter(QLineEdit& field, Way way, const QString& text) {
  switch (way) {
    case Way::Typed:
      QTest::keyClicks(&field, text);
      break;
    case Way::Pasted:
      QApplication::clipboard()->setText(text);
      QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
      break;
    case Way::Set:
      field.setText(text);
      break;
  }
}

// Whether the field is painted on the red ground of a problem.
bool LooksRed(QLineEdit& field) {
  field.resize(200, 30);
  const QColor ground = field.grab().toImage().pixelColor(field.width() / 2, 4);
  return ground.red() > 230 && ground.green() < 215 && ground.blue() < 215;
}

TEST(OrderTextField, TypingLimitHoldsForTheUserOnly) {
  const QString name50 = QString(50, u'Ž');
  const struct {
    Way way;
    QString before;  // set by the program first
    QString entered;
    QString kept;
  } cases[] = {
      {Way::Typed, {}, QString(40, u'a'), QString(33, u'a')},
      {Way::Pasted, {}, QString(40, u'a'), QString(33, u'a')},  // cut as typing would be
      {Way::Set, {}, name50, name50},                           // a picked value stays whole
      {Way::Typed, name50, "x", name50},                        // and does not grow
      {Way::Pasted, "Ana", QString(40, u'b'), "Ana" + QString(30, u'b')},
  };
  for (const auto& c : cases) {
    OrderTextField field(33);
    field.setText(c.before);
    Enter(field, c.way, c.entered);
    EXPECT_EQ(field.text(), c.kept) << Name(c.way) << " " << c.entered.toStdString();
    EXPECT_TRUE(field.problem().isEmpty());
  }
  // A long picked value can still be shortened.
  OrderTextField field(33);
  field.setText(name50);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), QString(49, u'Ž'));

  OrderTextField reference(4, nullptr, OrderTextField::Letters::Capitals);
  QTest::keyClicks(&reference, "si1x2");
  EXPECT_EQ(reference.text(), "SI1X");
}

// Line breaks and tabs would give the sheet and the symbol another line.
TEST(OrderFields, ControlCharactersBecomeBlanksHoweverTheyArrive) {
  for (const Way way : {Way::Pasted, Way::Set}) {
    OrderTextField text(33);
    Enter(text, way, "Ana\nNovak\tml.\r\n\u2028x");
    EXPECT_EQ(text.text(), "Ana Novak ml.   x") << Name(way);

    AccountField account;
    Enter(account, way, "SI56 0510\n0801\t0486 081\r\n");
    EXPECT_EQ(account.text(), "051008010486081") << Name(way);

    AmountField amount(AmountField::Blank::Zero);
    Enter(amount, way, "1.234,56\r\n");
    EXPECT_EQ(amount.amount(), Money::FromCents(123456)) << Name(way);
  }
}

TEST(AccountField, TakesAnIbanWithItsPrefixAndBlanksAsItsDigits) {
  const struct {
    Way way;
    QString entered;
    QString kept;
    bool refused;
    bool problem;
  } cases[] = {
      {Way::Typed, "SI56 0510 0801 0486 081", "051008010486081", false, false},
      {Way::Pasted, "SI56 0510 0801 0486 081", "051008010486081", false, false},
      {Way::Pasted, "si56051008010486081", "051008010486081", false, false},
      {Way::Set, "SI56056000000012345", "056000000012345", false, false},
      {Way::Pasted, " 0510 0801 0486 081 ", "051008010486081", false, false},
      {Way::Typed, "0510", "0510", false, false},  // a short number prints as typed
      {Way::Typed, "05a10-", "0510", true, false},
      {Way::Typed, "0560000000123456789", "056000000012345", true, false},
      {Way::Pasted, "DE89370400440532013000", "", true, false},
      {Way::Pasted, "0510 0801 0486 0819", "", true, false},
      {Way::Typed, "SI5", "SI5", false, true},  // on the way to the prefix
      {Way::Set, "DE89370400440532013000", "DE89370400440532013000", false, true},
  };
  for (const auto& c : cases) {
    AccountField field;
    field.setToolTip("hint");
    QSignalSpy refusals(&field, &OrderField::refused);
    Enter(field, c.way, c.entered);
    const std::string trace = std::string(Name(c.way)) + " " + c.entered.toStdString();
    EXPECT_EQ(field.text(), c.kept) << trace;
    EXPECT_EQ(!refusals.isEmpty(), c.refused) << trace;
    EXPECT_EQ(!field.problem().isEmpty(), c.problem) << trace;
    EXPECT_EQ(LooksRed(field), c.problem) << trace;
    EXPECT_EQ(field.toolTip(), c.problem ? field.problem() : QString("hint")) << trace;
  }
}

TEST(AmountField, ReadsWhatASlovenianUserWritesAndNeverAnotherAmount) {
  const struct {
    Way way;
    QString entered;
    std::optional<qint64> cents;  // nothing: the field shows a problem
    QString shown;                // after the user leaves the field
  } cases[] = {
      {Way::Typed, "1.234,56", 123456, "1.234,56"},
      {Way::Typed, "1.000.000,00", 100000000, "1.000.000,00"},
      {Way::Typed, "1234,56", 123456, "1.234,56"},
      {Way::Typed, "12,5", 1250, "12,50"},
      {Way::Typed, "1234.56", 123456, "1.234,56"},
      {Way::Pasted, "1.234,56", 123456, "1.234,56"},
      {Way::Pasted, " 999.999.999,99 ", 99999999999, "999.999.999,99"},
      {Way::Typed, "12.500", std::nullopt, "12.500"},
      {Way::Typed, "1234,567", std::nullopt, "1234,567"},
      {Way::Typed, "12345678901", std::nullopt, "12345678901"},
      {Way::Typed, "1,2,3", std::nullopt, "1,2,3"},
      {Way::Set, "-5,00", std::nullopt, "-5,00"},
  };
  for (const auto& c : cases) {
    AmountField field(AmountField::Blank::Zero);
    Enter(field, c.way, c.entered);
    const std::string trace = std::string(Name(c.way)) + " " + c.entered.toStdString();
    if (c.cents) {
      EXPECT_EQ(field.amount(), Money::FromCents(*c.cents)) << trace;
      EXPECT_TRUE(field.problem().isEmpty()) << trace << field.problem().toStdString();
    } else {
      EXPECT_EQ(field.amount(), std::nullopt) << trace;
      EXPECT_FALSE(field.problem().isEmpty()) << trace;
    }
    EXPECT_EQ(LooksRed(field), !c.cents.has_value()) << trace;
    emit field.editingFinished();
    EXPECT_EQ(field.text(), c.shown) << trace;
  }
}

TEST(AmountField, SaysWhyAnAmountCannotBeReadAndRefusesLetters) {
  const std::pair<const char*, const char*> problems[] = {
      {"12.500",
       "Znesek \"12.500\" je dvoumen: lahko pomeni 12,50 ali 12.500,00. Decimalke "
       "ločite z vejico."},
      {"1234,567", "Znesek \"1234,567\" ima več kot dve decimalki."},
      {"1.000.000.000",
       "Znesek \"1.000.000.000\" je prevelik: nalog nosi največ "
       "999.999.999,99 EUR."},
      {"-1", "Znesek \"-1\" je negativen."},
  };
  for (const auto& [text, problem] : problems)
    EXPECT_EQ(AmountField::AmountProblem(text), QString::fromUtf8(problem)) << text;

  AmountField field(AmountField::Blank::Zero);
  QSignalSpy refusals(&field, &OrderField::refused);
  QTest::keyClicks(&field, "12a,5x");
  EXPECT_EQ(field.text(), "12,5");
  EXPECT_EQ(refusals.size(), 2);
  EXPECT_EQ(refusals.first().first().toString(),
            u"Znesek vpišite s števkami, na primer 1.234,56."_qs);
}

TEST(AmountField, EmptyIsZeroOnAnOrderAndNoAmountForAPayer) {
  AmountField order(AmountField::Blank::Zero);
  AmountField payer(AmountField::Blank::None);
  for (AmountField* field : {&order, &payer}) {
    field->setAmount(Money::FromCents(1250));
    EXPECT_EQ(field->text(), "12,50");
    field->clear();
    emit field->editingFinished();
  }
  EXPECT_EQ(order.amount(), Money());
  EXPECT_EQ(order.text(), "0,00");
  EXPECT_EQ(payer.amount(), std::nullopt);
  EXPECT_EQ(payer.text(), "");
  EXPECT_TRUE(payer.problem().isEmpty());
}

}  // namespace
}  // namespace nalogar
