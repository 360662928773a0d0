#pragma once

#include <QDate>
#include <QString>

namespace nalogar {

// "Tip položnice": none chosen yet, single or triple QR sheets.
enum class SheetType { None, Single, Triple };

// What the batch window's controls ask of a run.
struct BatchOptions {
  SheetType type = SheetType::None;
  bool tiskajRok = false;  // "Tiskaj rok plačila:"
  QDate rok;
  bool preview = false;  // "Prikaži predogled tiska", for this run only
  bool naslov = false;   // "Naslov plačnika na enojnem QR": single sheets only
  bool rtf = false;      // "Pripni RTF nad enojnim QR": single sheets only
  QString rtfPath;
  int firstPart = 1;    // triple sheets: the part of the first sheet to start on
  bool pdf = false;     // "Natisni v datoteko PDF": one file instead of the printer
  bool pdfForm = true;  // "Z obrazcem v ozadju": the blank form drawn behind, in the file
};

}  // namespace nalogar
