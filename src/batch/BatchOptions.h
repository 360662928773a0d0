#pragma once

#include <QDate>
#include <QString>

namespace nalogar {

struct SheetForm;

// What the batch window's controls ask of a run.
struct BatchOptions {
  // "Tip položnice": a form the batch prints on; none chosen yet.
  const SheetForm* form = nullptr;
  bool tiskajRok = false;  // "Tiskaj rok plačila:"
  QDate rok;
  bool preview = false;  // "Prikaži predogled tiska", for this run only
  bool naslov = false;   // "Naslov plačnika na enojnem QR": forms that print it only
  bool rtf = false;      // "Pripni RTF nad enojnim QR": forms that print a letter only
  QString rtfPath;
  int firstPart = 1;    // sheets of several parts: the part of the first sheet to start on
  bool pdf = false;     // "Natisni v datoteko PDF": one file instead of the printer
  bool pdfForm = true;  // "Z obrazcem v ozadju": the blank form drawn behind, in the file
};

}  // namespace nalogar
