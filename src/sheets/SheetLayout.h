#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "platform/report/ReportModel.h"

namespace nalogar {

// What an item of a print layout shows. The filling rules of each field
// (its text and when it prints) live in one place, SheetFill.cpp.
enum class Field {
  Fixed,       // the text given in the table
  Web,         // the maker's web address
  Background,  // the blank form's picture, drawn on the screen only
  Letter,      // the letter attached above the single QR form
  Symbol,      // the part's UPN QR symbol
  PlNaziv,
  PlNaslov,
  PlKraj,
  PlIban,  // "SI56 …" in groups
  PlRef1,
  PlRef2,
  PrNaziv,
  PrNaslov,
  PrKraj,
  PrIban,
  PrRef1,
  PrRef2,
  PrReference,  // model, one blank, number
  Namen,
  Koda,    // the effective purpose code
  Znesek,  // "***1.234,56"; off for a zero amount
  Rok,     // "dd.mm.yyyy"; on when the deadline is to be printed
  Polog,   // "X" when set
  Dvig,
  Nujno,
  EnvelopeNaziv,  // the payer's address for a window envelope, when asked for
  EnvelopeNaslov,
  EnvelopeKraj,
  // The OCR forms.
  PayerLine,      // name, ", ", street, ", ", town; off when all three are empty
  RecipientLine,  // the same of the recipient
  AccountAndBic,  // the recipient's account, and the BIC on the next line
  Bic,
  Datum,         // the payment date "dd.mm.yyyy"; on when it is to be printed
  Izjava,        // "X" when set
  ZnesekPlain,   // "***1234,56" without grouping; off for a zero amount
  OcrReference,  // the OCR line's five segments, on for SI12 references
  OcrAccount,    // while the form's OCR line setting is on
  OcrAmount,
  OcrBank,
  OcrClosing,  // "56m"
};

// One row of a layout table: an item of the printed sheet.
struct ItemSpec {
  Field field = Field::Fixed;
  QString name;  // the system's item name, unique in the layout
  int part = 0;  // the form on the sheet (1 = top); 0 for the page's own items
  report::ItemKind kind = report::ItemKind::Label;
  report::BoxMm box;
  report::FontSpec font;
  report::HAlign align = report::HAlign::Left;
  bool sizedToText = false;
  report::Anchor anchor = report::Anchor::Band;
  bool initiallyOn = true;
  bool staysOnBlankPart = false;  // printed also when its part has no order
  QString text;                   // Fixed: the text
};

// A printed sheet as data: the page, its band and the table of its items.
// Every form is one such table; filling, switching off and moving work on
// any of them (SheetFill.h).
struct SheetLayout {
  QString title;  // the print job's name, "EnojniUPN"
  double topMarginMm = 0.0;
  report::BandKind band = report::BandKind::Title;
  double bandHeightMm = report::kA4HeightMm;
  int parts = 1;  // forms on the sheet
  std::vector<ItemSpec> items;
  QString background;  // the blank form's picture (a resource path)
  // The area a letter may take above the form, from the sheet's top-left
  // corner, in layout pixels (1/96 inch); empty where there is no letter.
  int letterAreaWidthPx = 0;
  int letterAreaHeightPx = 0;
};

// A layout checked once and kept for the run of the program: its items are
// made into a page once, and every sheet starts as a copy of that page.
class CheckedLayout {
 public:
  // Builds the page; an item name used twice is refused (std::logic_error).
  explicit CheckedLayout(SheetLayout layout);

  const SheetLayout& table() const { return m_layout; }
  const report::Report& prototype() const { return m_prototype; }

 private:
  SheetLayout m_layout;
  report::Report m_prototype;
};

// One sheet being filled: page item i is row i of the layout's table.
class Sheet {
 public:
  explicit Sheet(const CheckedLayout& layout)
      : m_layout(&layout.table()), m_page(layout.prototype()) {}

  const SheetLayout& layout() const { return *m_layout; }
  report::Report& page() { return m_page; }
  const report::Report& page() const { return m_page; }
  report::ReportItem& item(std::size_t row) { return m_page.items()[row]; }

 private:
  const SheetLayout* m_layout;
  report::Report m_page;
};

// The maker's web address as the forms print it: "www.example.si".
QString PrintedWebAddress();

}  // namespace nalogar
