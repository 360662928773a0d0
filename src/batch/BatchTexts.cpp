/*
 * Builds the Slovene words and sentences the batch window shows: the names of a sheet's parts, the
 * form of "plačnik" that goes with a count, and the question asked before a run. WordsOf gives
 * each part one phrase for "pri … delu" and one for "Začni z:", and PartPlace and StartCaption
 * each pick one of them. ConfirmationText builds the question from the chosen form and options,
 * one paragraph per choice, with an empty line after each.
 */
#include "batch/BatchTexts.h"

#include "core/Formats.h"
#include "sheets/SheetForms.h"

namespace nalogar {

namespace {

// Two CR LF pairs, so an empty line follows each paragraph of the question.
const QString kBreak = QStringLiteral("\r\n\r\n");

}  // namespace

namespace {

// How the question and the start list name a part of the sheet.
struct PartWords {
  const char16_t* at;    // "pri srednjem delu"
  const char16_t* with;  // "z srednjim delom"
};

// Top and Whole leave the switch and get the top part's words below, as does any part value the
// switch does not list.
PartWords WordsOf(OrderPart part) {
  switch (part) {
    case OrderPart::Middle:
      return {u"srednjem", u"srednjim delom"};
    case OrderPart::Bottom:
      return {u"spodnjem", u"spodnjim delom"};
    case OrderPart::Top:
    case OrderPart::Whole:
      break;
  }
  return {u"zgornjem", u"zgornjim delom"};
}

}  // namespace

QString PartPlace(const SheetForm& form, int part) {
  return QString::fromUtf16(WordsOf(PartOf(form, part)).at);
}

QString StartCaption(OrderPart part) { return QString::fromUtf16(WordsOf(part).with); }

QString PayerWord(int count) {
  // The ranges are tested from the smallest up, so 0 and negative counts also get "plačnika".
  if (count <= 2) return QStringLiteral(u"plačnika");
  if (count <= 4) return QStringLiteral(u"plačnike");
  return QStringLiteral(u"plačnikov");
}

QString ConfirmationText(int count, const BatchOptions& options) {
  // The window refuses a run without a sheet type before asking, so the form is taken without a
  // check here.
  const SheetForm& form = *options.form;
  QString text = QStringLiteral(u"Natisnili boste %1 %2 na položnico tipa %3.")
                     .arg(count)
                     .arg(PayerWord(count), QString::fromUtf16(form.batch->typeWord)) +
                 kBreak;
  // The program writes every date as dd.mm.yyyy, whatever the region says.
  text += options.tiskajRok
              ? QStringLiteral(u"Natisnil se bo rok plačila: ") + FormatPrintedDate(options.rok)
              : QStringLiteral(u"Rok plačila se ne bo natisnil.");
  text += kBreak;
  if (form.printsEnvelope()) {
    text += options.naslov ? QStringLiteral(u"Natisnil se bo tudi naslov plačnika.")
                           : QStringLiteral(u"Naslov plačnika se ne bo natisnil.");
    text += kBreak;
  }
  if (form.printsLetter() && options.rtf)
    text += QStringLiteral(u"Natisnil se bo tudi izbran RTF dokument.") + kBreak;
  // The start part is named only when it lies past the first and within the form's parts:
  // firstPart 2 on a three-part sheet adds "pri srednjem delu", while 1 or 4 adds nothing.
  if (form.parts() > 1 && options.firstPart > 1 && options.firstPart <= form.parts())
    text += QStringLiteral(u"Na prvem listu se bo tiskanje začelo pri %1 delu.")
                .arg(PartPlace(form, options.firstPart)) +
            kBreak;
  // A run into a file never shows a preview, so the PDF sentence replaces the preview sentence,
  // just as Options() turns preview off for PDF.
  if (options.pdf)
    text += options.pdfForm
                ? QStringLiteral(u"Položnice se bodo zapisale v datoteko PDF, z obrazcem v ozadju.")
                : QStringLiteral(u"Položnice se bodo zapisale v datoteko PDF, brez obrazca.");
  else
    text += options.preview ? QStringLiteral(u"Za vsako položnico se bo prikazal predogled tiska.")
                            : QStringLiteral(u"Položnice se bodo natisnile brez predogleda tiska.");
  return text + kBreak + QStringLiteral(u"Želite nadaljevati?");
}

}  // namespace nalogar
