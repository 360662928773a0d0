#include "sheets/SheetForms.h"

#include <algorithm>
#include <stdexcept>

#include "sheets/iOcr1.h"
#include "sheets/iOcr2.h"
#include "sheets/iOcr3.h"
#include "sheets/iQr1.h"
#include "sheets/iQr3.h"

namespace nalogar {

namespace {

// The parts of the OCR windows with several parts: the upper one, and the
// lower one in part `part` of the sheet.
WindowPartDesign OcrUpperPart() {
  return {.tab = "tab1",
          .caption = u"Zgornji del",
          .part = 1,
          .printBox = "cTiskaj1",
          .printCaption = u"zgornji del",
          .printHint = u"Ali želite tiskati ZGORNJI obrazec na UPN listu?"};
}

WindowPartDesign OcrLowerPart(int part,
                              std::vector<std::pair<CheckedField, const char*>> names = {}) {
  return {.tab = "tab2",
          .caption = u"Spodnji del",
          .suffix = "2",
          .part = part,
          .printBox = "cTiskaj2",
          .printCaption = u"spodnji del",
          .printHint = u"Ali želite tiskati SPODNJI obrazec na UPN listu?",
          .recipientModel = u"SI12",
          .names = std::move(names)};
}

// The three OCR forms keep the same settings under their own groups.
PrintSettingsSpec OcrSettings(const char* section) {
  return {.section = section, .caption = u"Nalogar - Nastavitve", .ocrLine = true};
}

// The single OCR window, for the form at the top or at the bottom of the
// sheet; both keep their values under one name.
FormWindowDesign Ocr1Window(const char16_t* title) {
  return {.name = "AOcr1",
          .title = title,
          .remembered = {{"cDvig", "checked"},
                         {"cIzjava", "checked"},
                         {"cNujno", "checked"},
                         {"cPolog", "checked"},
                         {"ePrRef1", "text"},
                         {"cDatum1", "checked"}}};
}

// Every form of the program, in the order the export command lists them.
std::vector<SheetForm> BuiltInForms() {
  return {
      {.name = u"qr1"_qs,
       .title = u"enojni obrazec s kodo QR"_qs,
       .layout = &TAiQr1,
       .symbols = true,
       .settings = {.section = "Qr1",
                    .caption = u"Nastavitve za enojni QR",
                    .qrOffsets = true,
                    .letter = true},
       .launcher = {.button = "sbQr1s",
                    .caption = u"\nEnojni QR",
                    .group = LauncherGroup::Qr,
                    .row = 0,
                    .column = 1,
                    .thirds = 4,
                    .startValue = 2,
                    .startCaption = u"QR enojni spodaj"},
       .window = {.name = "AQr1",
                  .title = u"A4 enojni UPN s QR kodo spodaj",
                  .visibleCodes = 25,
                  .remembered = {{"cPolog", "checked"},
                                 {"cDvig", "checked"},
                                 {"cNujno", "checked"},
                                 {"cRok", "checked"},
                                 {"ePrRef1", "text"},
                                 {"cNaslov", "checked"}}},
       .batch =
           BatchOffer{.button = "rbEnojni", .caption = u"Enojni QR", .typeWord = u"enojni QR"}},
      {.name = u"qr3"_qs,
       .title = u"trije obrazci s kodo QR na listu"_qs,
       .layout = &TAiQr3,
       .symbols = true,
       .checkOrder = {1, 2, 3},
       .settings = {.section = "Qr3",
                    .caption = u"Nastavitve za trojni QR",
                    .qrOffsets = true,
                    .partOffsets = 3},
       .launcher = {.button = "sbQr3",
                    .caption = u"\nTrojni QR",
                    .group = LauncherGroup::Qr,
                    .row = 0,
                    .column = 0,
                    .thirds = 1 | 2 | 4,
                    .startValue = 1,
                    .startCaption = u"QR trojni"},
       .window = {.name = "AQr3",
                  .title = u"A4 trojni UPN s QR kodo",
                  .parts = {{.tab = "tab1",
                             .caption = u"Zgornji del",
                             .part = 1,
                             .printBox = "cTiskaj1",
                             .printCaption = u"zgornji del",
                             .printHint = u"Ali želite tiskati ZGORNJI obrazec na UPN listu?"},
                            {.tab = "tabSrednji",
                             .caption = u"Srednji del",
                             .suffix = "2",
                             .part = 2,
                             .printBox = "cTiskaj2",
                             .printCaption = u"srednji del"},
                            {.tab = "tab2",
                             .caption = u"Spodnji del",
                             .suffix = "3",
                             .part = 3,
                             .printBox = "cTiskaj3",
                             .printCaption = u"spodnji del",
                             .printHint = u"Ali želite tiskati SPODNJI obrazec na UPN listu?"}},
                  .copies = {{"sbKopirajSredina", u"Kopiraj v srednji del", 0, 1,
                              u"Skopiraj vse podatke tega obrazca v srednji del"},
                             {"sbKopirajDol", u"Kopiraj v spodnji del", 0, 2,
                              u"Skopiraj vse podatke tega obrazca v spodnji del"},
                             {"sbKopirajDol2", u"Kopiraj v spodnji del", 1, 2,
                              u"Skopiraj vse podatke tega obrazca v spodnji del"}},
                  .copiesOnRecipient = true,
                  .tabsName = "pcDel",
                  .boldTabs = false,
                  // The print switches, and of each part its marks, purpose code,
                  // payer's reference model and deadline switch.
                  .remembered = {{"cTiskaj1", "checked"},      {"cTiskaj2", "checked"},
                                 {"cTiskaj3", "checked"},      {"cDvig", "checked"},
                                 {"cDvig2", "checked"},        {"cDvig3", "checked"},
                                 {"cPolog", "checked"},        {"cPolog2", "checked"},
                                 {"cPolog3", "checked"},       {"cNujno", "checked"},
                                 {"cNujno2", "checked"},       {"cNujno3", "checked"},
                                 {"cbPKoda", "currentIndex"},  {"cbPKoda2", "currentIndex"},
                                 {"cbPKoda3", "currentIndex"}, {"ePRef1", "text"},
                                 {"ePRef12", "text"},          {"ePRef13", "text"},
                                 {"cRok", "checked"},          {"cRok2", "checked"},
                                 {"cRok3", "checked"}}},
       .batch =
           BatchOffer{.button = "rbTrojni", .caption = u"Trojni QR", .typeWord = u"Trojni QR"}},
      {.name = u"ocr1-top"_qs,
       .title = u"enojni obrazec z vrstico OCR na vrhu lista"_qs,
       .layout = []() -> const CheckedLayout& { return TAiOcr1(true); },
       .ocrLine = true,
       .settings = OcrSettings("Ocr1"),
       .launcher = {.button = "sbOcr1z",
                    .caption = u"Enojni zgoraj",
                    .group = LauncherGroup::Ocr,
                    .row = 1,
                    .column = 0,
                    .thirds = 1,
                    .startValue = 5,
                    .startCaption = u"OCR enojni zgoraj"},
       .window = Ocr1Window(u"A4 enojni UPN z OCR zgoraj")},
      {.name = u"ocr1-bottom"_qs,
       .title = u"enojni obrazec z vrstico OCR na dnu lista"_qs,
       .layout = []() -> const CheckedLayout& { return TAiOcr1(false); },
       .ocrLine = true,
       .settings = OcrSettings("Ocr1"),
       .launcher = {.button = "sbOcr1s",
                    .caption = u"Enojni spodaj",
                    .group = LauncherGroup::Ocr,
                    .row = 1,
                    .column = 1,
                    .thirds = 4,
                    .startValue = 6,
                    .startCaption = u"OCR enojni spodaj"},
       .window = Ocr1Window(u"A4 enojni UPN z OCR spodaj")},
      {.name = u"ocr2"_qs,
       .title = u"dva obrazca z vrstico OCR na listu"_qs,
       .layout = &TAiOcr2,
       .ocrLine = true,
       .checkOrder = {1, 2},
       .settings = OcrSettings("Ocr2"),
       .launcher = {.button = "sbOcr2",
                    .caption = u"Dvojni obrazec",
                    .group = LauncherGroup::Ocr,
                    .row = 0,
                    .column = 0,
                    .thirds = 2 | 4,
                    .startValue = 3,
                    .startCaption = u"OCR dvojni"},
       .window = {.name = "AOcr2",
                  .title = u"A4 dvojni UPN z OCR",
                  // The lower payer's reference is named in capitals on this form.
                  .parts = {OcrUpperPart(),
                            OcrLowerPart(2, {{CheckedField::PayerModel, "ePREF12"},
                                             {CheckedField::PayerReference, "ePREF22"}})},
                  .copies = {{"sbKopirajDol", u"Kopiraj v spodnji del", 0, 1},
                             {"sbKopirajGor", u"Kopiraj v zgornji del", 1, 0}},
                  .remembered = {{"cDvig", "checked"},
                                 {"cDvig2", "checked"},
                                 {"cPolog", "checked"},
                                 {"cPolog2", "checked"},
                                 {"cNujno", "checked"},
                                 {"cNujno2", "checked"},
                                 {"cIzjava", "checked"},
                                 {"cIzjava2", "checked"},
                                 {"cbPKoda", "currentIndex"},
                                 {"cbPKoda2", "currentIndex"},
                                 {"cTiskaj1", "checked"},
                                 {"cTiskaj2", "checked"},
                                 {"ePrRef1", "text"},
                                 {"ePrRef12", "text"}}}},
      {.name = u"ocr3"_qs,
       .title = u"trije obrazci z vrstico OCR na listu"_qs,
       .layout = &TAiOcr3,
       .ocrLine = true,
       // The lower part is checked before the middle one.
       .checkOrder = {1, 3, 2},
       .settings = OcrSettings("Ocr3"),
       .launcher = {.button = "sbOcr3",
                    .caption = u"Trojni obrazec",
                    .group = LauncherGroup::Ocr,
                    .row = 0,
                    .column = 1,
                    .thirds = 1 | 2 | 4,
                    .startValue = 4,
                    .startCaption = u"OCR trojni"},
       .window = {.name = "AOcr3",
                  .title = u"A4 trojni UPN z OCR",
                  .parts = {OcrUpperPart(),
                            {.tab = "tabSrednji",
                             .caption = u"Srednji del",
                             .suffix = "3",
                             .part = 2,
                             .printBox = "cTiskaj3",
                             .printCaption = u"srednji del"},
                            OcrLowerPart(3)},
                  .copies = {{"sbKopirajSredina", u"Kopiraj v srednji del", 0, 1},
                             {"sbKopirajDol", u"Kopiraj v spodnji del", 0, 2},
                             {"sbKopirajDol2", u"Kopiraj v spodnji del", 1, 2}},
                  .remembered = {{"cDvig", "checked"},
                                 {"cDvig2", "checked"},
                                 {"cDvig3", "checked"},
                                 {"cPolog", "checked"},
                                 {"cPolog2", "checked"},
                                 {"cPolog3", "checked"},
                                 {"cNujno", "checked"},
                                 {"cNujno2", "checked"},
                                 {"cNujno3", "checked"},
                                 {"cIzjava", "checked"},
                                 {"cIzjava2", "checked"},
                                 {"cIzjava3", "checked"},
                                 {"cbPKoda", "currentIndex"},
                                 {"cbPKoda2", "currentIndex"},
                                 {"cbPKoda3", "currentIndex"},
                                 {"cTiskaj1", "checked"},
                                 {"cTiskaj2", "checked"},
                                 {"cTiskaj3", "checked"}}}},
  };
}

// The forms of the program and, while a test adds its own, those too.
std::vector<const SheetForm*>& Registered() {
  static const std::vector<SheetForm> builtIn = BuiltInForms();
  static std::vector<const SheetForm*> forms = [] {
    std::vector<const SheetForm*> all;
    for (const SheetForm& form : builtIn) all.push_back(&form);
    return all;
  }();
  return forms;
}

bool HasItem(const SheetForm& form, Field field) {
  const std::vector<ItemSpec>& items = form.layout().table().items;
  return std::any_of(items.begin(), items.end(),
                     [field](const ItemSpec& row) { return row.field == field; });
}

}  // namespace

bool SheetForm::printsLetter() const { return HasItem(*this, Field::Letter); }

bool SheetForm::printsEnvelope() const { return HasItem(*this, Field::EnvelopeNaziv); }

const std::vector<const SheetForm*>& SheetForms() { return Registered(); }

const SheetForm* FindSheetForm(const QString& name) {
  for (const SheetForm* form : SheetForms())
    if (form->name == name) return form;
  return nullptr;
}

const SheetForm& Form(const QString& name) {
  if (const SheetForm* form = FindSheetForm(name)) return *form;
  throw std::logic_error("no form " + name.toStdString());
}

std::vector<const SheetForm*> FormsSharingSettings(const SheetForm& form) {
  std::vector<const SheetForm*> sharing{&form};
  for (const SheetForm* other : SheetForms())
    if (other != &form && qstrcmp(other->settings.section, form.settings.section) == 0)
      sharing.push_back(other);
  return sharing;
}

ScopedSheetForm::ScopedSheetForm(const SheetForm& form) : m_form(&form) {
  Registered().push_back(m_form);
}

ScopedSheetForm::~ScopedSheetForm() { std::erase(Registered(), m_form); }

}  // namespace nalogar
