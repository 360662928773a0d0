#include "forms/qr/Qr3.h"

#include <QCheckBox>

namespace nalogar {

namespace {

EntryPartDesign Part(const char* tab, const char* caption, const char* suffix, int form,
                     const char* printBox, const char* printCaption, QString printHint) {
  EntryPartDesign part;
  part.tab = tab;
  part.caption = QString::fromLatin1(caption);
  part.suffix = QString::fromLatin1(suffix);
  part.form = form;
  part.printBox = printBox;
  part.printCaption = QString::fromLatin1(printCaption);
  part.printHint = std::move(printHint);
  return part;
}

EntryWindowDesign Design() {
  EntryWindowDesign design;
  design.name = "AQr3";
  design.title = QStringLiteral("A4 trojni UPN s QR kodo");
  design.form = &Qr3Form();
  design.parts = {
      Part("tab1", "Zgornji del", "", 1, "cTiskaj1", "zgornji del",
           u"Ali želite tiskati ZGORNJI obrazec na UPN listu?"_qs),
      Part("tabSrednji", "Srednji del", "2", 2, "cTiskaj2", "srednji del", {}),
      Part("tab2", "Spodnji del", "3", 3, "cTiskaj3", "spodnji del",
           u"Ali želite tiskati SPODNJI obrazec na UPN listu?"_qs),
  };
  const QString toMiddle = u"Skopiraj vse podatke tega obrazca v srednji del"_qs;
  const QString toBottom = u"Skopiraj vse podatke tega obrazca v spodnji del"_qs;
  design.copies = {
      {"sbKopirajSredina", QStringLiteral("Kopiraj v srednji del"), 0, 1, toMiddle},
      {"sbKopirajDol", QStringLiteral("Kopiraj v spodnji del"), 0, 2, toBottom},
      {"sbKopirajDol2", QStringLiteral("Kopiraj v spodnji del"), 1, 2, toBottom},
  };
  design.copiesOn = PanelSide::Recipient;
  design.tabsName = "pcDel";
  design.boldTabs = false;
  // The print switches, and of each part its marks, purpose code, payer's
  // reference model and deadline switch.
  for (const char* name : {"cTiskaj1", "cTiskaj2", "cTiskaj3", "cDvig", "cDvig2", "cDvig3",
                           "cPolog", "cPolog2", "cPolog3", "cNujno", "cNujno2", "cNujno3"})
    design.remembered.push_back({name, "checked"});
  for (const char* name : {"cbPKoda", "cbPKoda2", "cbPKoda3"})
    design.remembered.push_back({name, "currentIndex"});
  for (const char* name : {"ePRef1", "ePRef12", "ePRef13"})
    design.remembered.push_back({name, "text"});
  for (const char* name : {"cRok", "cRok2", "cRok3"})
    design.remembered.push_back({name, "checked"});
  return design;
}

}  // namespace

TAQr3::TAQr3(QWidget* parent) : EntryWindow(Design(), parent) { Finish(); }

Qr3Parts TAQr3::Parts() const {
  Qr3Parts parts;
  const std::vector<FormPart> held = EntryWindow::Parts();
  for (std::size_t i = 0; i < parts.size(); ++i)
    parts[i] = {held[i].order, PrintSwitch(int(i))->isChecked()};
  return parts;
}

void TAQr3::SetParts(const Qr3Parts& parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Panel(int(i)).SetPart(FormPart(parts[i].order));
    PrintSwitch(int(i))->setChecked(parts[i].print);
  }
}

}  // namespace nalogar
