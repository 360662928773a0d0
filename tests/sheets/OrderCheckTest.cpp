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

}  // namespace
}  // namespace nalogar
