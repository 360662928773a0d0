#include "batch/BatchTexts.h"

#include "core/Formats.h"

namespace nalogar {

namespace {

const QString kBreak = QStringLiteral("\r\n\r\n");

}  // namespace

QString PayerWord(int count) {
  if (count <= 2) return QStringLiteral(u"plačnika");
  if (count <= 4) return QStringLiteral(u"plačnike");
  return QStringLiteral(u"plačnikov");
}

QString ConfirmationText(int count, const BatchOptions& options) {
  const bool single = options.type == SheetType::Single;
  QString text = QStringLiteral(u"Natisnili boste %1 %2 na položnico tipa %3.")
                     .arg(count)
                     .arg(PayerWord(count),
                          single ? QStringLiteral("enojni QR") : QStringLiteral("Trojni QR")) +
                 kBreak;
  // The program writes every date as dd.mm.yyyy, whatever the region says.
  text += options.tiskajRok
              ? QStringLiteral(u"Natisnil se bo rok plačila: ") + FormatPrintedDate(options.rok)
              : QStringLiteral(u"Rok plačila se ne bo natisnil.");
  text += kBreak;
  if (single) {
    text += options.naslov ? QStringLiteral(u"Natisnil se bo tudi naslov plačnika.")
                           : QStringLiteral(u"Naslov plačnika se ne bo natisnil.");
    text += kBreak;
    if (options.rtf) text += QStringLiteral(u"Natisnil se bo tudi izbran RTF dokument.") + kBreak;
  } else if (options.firstPart == 2 || options.firstPart == 3) {
    text += QStringLiteral(u"Na prvem listu se bo tiskanje začelo pri %1 delu.")
                .arg(options.firstPart == 2 ? QStringLiteral(u"srednjem")
                                            : QStringLiteral(u"spodnjem")) +
            kBreak;
  }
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
