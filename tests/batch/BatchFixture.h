#pragma once
// What the batch tests share: payers and a recipient, and a note of which
// payer went on which part of which page.

#include <QList>
#include <QString>
#include <QStringList>

#include "registers/Pickers.h"
#include "support/PdfFilePrintSink.h"

namespace nalogar::test {

// Notes the payer of every part of every page a sink is given ("" for a
// blank part), in order.
class PayerPages {
 public:
  explicit PayerPages(PdfFilePrintSink& sink);
  QList<QStringList> pages;
};

// A payer of the register with every column filled; the reference number
// carries the name.
PayerEntry Payer(const QString& naziv, const char* kodanamena = "OTHR");
// Payers named by the words of `names`.
QList<PayerEntry> Payers(const QString& names);
AccountEntry Recipient();

}  // namespace nalogar::test
