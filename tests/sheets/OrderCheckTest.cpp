// The one check of an order on a form: whether every text stands whole in
// its box, measured in the layout's font, on every form.
#include <gtest/gtest.h>

#include "sheets/SheetForms.h"
#include "support/SampleOrders.h"

namespace nalogar {
namespace {

const QString kCut =
    QStringLiteral(u"Besedilo se ne izpiše v celoti: na obrazcu je daljše od svojega okenca.");

std::vector<FieldFinding> FitFindings(const SheetForm& form, const FormPart& part, int number) {
  std::vector<FieldFinding> fit;
  for (const FieldFinding& finding : CheckOrder(form, part, number).findings)
    if (finding.message == kCut) fit.push_back(finding);
  return fit;
}

TEST(OrderCheck, ATextWiderThanItsBoxIsNamedOnEveryForm) {
  const struct {
    const SheetForm* form;
    FormPart part;
  } forms[] = {
      {&Form("qr1"), FormPart(test::FullOrder())}, {&Form("qr3"), FormPart(test::FullOrder())},
      {&Form("ocr1-top"), test::FullOcrPart()},    {&Form("ocr1-bottom"), test::FullOcrPart()},
      {&Form("ocr2"), test::FullOcrPart()},        {&Form("ocr3"), test::FullOcrPart()},
  };
  for (const auto& [form, sample] : forms) {
    for (int number = 1; number <= form->parts(); ++number) {
      SCOPED_TRACE(form->name.toStdString() + " " + std::to_string(number));
      // The samples fit every box.
      EXPECT_EQ(FieldFindingLines(FitFindings(*form, sample, number)), QStringList());
      // A name longer than any box of it, a long purpose.
      FormPart part = sample;
      part.order.placnik.naziv = QStringLiteral("Wolfgang Mozart ").repeated(10);
      part.order.namen = QString(60, QLatin1Char('m')) + QStringLiteral(" konec");
      const std::vector<FieldFinding> fit = FitFindings(*form, part, number);
      ASSERT_FALSE(fit.empty());
      EXPECT_EQ(fit.front().field, CheckedField::PayerNaziv);
      EXPECT_FALSE(fit.front().refuses);
    }
  }
}

// The fixed-pitch boxes of the QR forms take exactly the typing limits: 33
// letters of a name, however wide the letters.
TEST(OrderCheck, TheTypingLimitsFillTheQrBoxesExactly) {
  for (const SheetForm* form : {&Form("qr1"), &Form("qr3")}) {
    SCOPED_TRACE(form->name.toStdString());
    FormPart part(test::FullOrder());
    part.order.prejemnik.naziv = QString(33, QLatin1Char('W'));
    part.order.namen = QString(42, QLatin1Char('M'));
    EXPECT_TRUE(FitFindings(*form, part, 1).empty());
    part.order.prejemnik.naziv += QLatin1Char('i');
    const std::vector<FieldFinding> fit = FitFindings(*form, part, 1);
    ASSERT_EQ(fit.size(), 1u);
    EXPECT_EQ(fit[0].field, CheckedField::RecipientNaziv);
  }
}

// The OCR forms join name, street and town into one box. A line that does
// not fit is told of the field to shorten, as the other forms tell it of
// the field's own box.
TEST(OrderCheck, ALineOfNameStreetAndTownNamesTheFieldThatDoesNotFit) {
  // 81 letters in words: with the other two fields too long for every line.
  const QString longText = QStringLiteral(
      u"Cesta talcev in borcev za severno mejo pri Spodnji Polskavi in Slovenski Bistrici");
  const struct {
    bool payer;
    QString OrderParty::*text;
    CheckedField field;
  } cases[] = {
      {true, &OrderParty::naziv, CheckedField::PayerNaziv},
      {true, &OrderParty::naslov, CheckedField::PayerUlica},
      {true, &OrderParty::kraj, CheckedField::PayerKraj},
      {false, &OrderParty::naziv, CheckedField::RecipientNaziv},
      {false, &OrderParty::naslov, CheckedField::RecipientUlica},
      {false, &OrderParty::kraj, CheckedField::RecipientKraj},
  };
  for (const SheetForm* form : SheetForms()) {
    const FormPart sample = form->ocrLine ? test::FullOcrPart() : FormPart(test::FullOrder());
    for (int number = 1; number <= form->parts(); ++number) {
      for (const auto& c : cases) {
        SCOPED_TRACE(form->name.toStdString() + " " + std::to_string(number) + " " +
                     FieldKey(c.field).toStdString());
        FormPart part = sample;
        (c.payer ? part.order.placnik : part.order.prejemnik).*c.text = longText;
        QStringList named;
        for (const FieldFinding& finding : FitFindings(*form, part, number))
          named << FieldKey(finding.field);
        EXPECT_EQ(named.join(u' ').toStdString(), FieldKey(c.field).toStdString());
      }
    }
  }
}

}  // namespace
}  // namespace nalogar
