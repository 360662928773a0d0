#include "shell/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace nalogar {

namespace {

// Qt's English texts that its Slovenian translation leaves out, whatever
// class shows them.
const QHash<QString, QString>& OwnTexts() {
  static const QHash<QString, QString> texts = {
      // Standard buttons.
      {"OK", "V redu"},
      {"Cancel", "Prekliči"},
      {"Close", "Zapri"},
      {"Open", "Odpri"},
      {"Save", "Shrani"},
      {"Save All", "Shrani vse"},
      {"&Yes", "&Da"},
      {"&No", "&Ne"},
      {"Yes to &All", "Da za &vse"},
      {"N&o to All", "N&e za vse"},
      {"Abort", "Prekini"},
      {"Retry", "Poskusi znova"},
      {"Ignore", "Prezri"},
      {"Discard", "Zavrzi"},
      {"Help", "Pomoč"},
      {"Apply", "Uporabi"},
      {"Reset", "Ponastavi"},
      {"Restore Defaults", "Obnovi privzeto"},
      // The context menu of multi-line fields.
      {"&Undo", "&Razveljavi"},
      {"&Redo", "&Uveljavi"},
      {"Cu&t", "&Izreži"},
      {"&Copy", "S&kopiraj"},
      {"&Paste", "Pri&lepi"},
      {"Delete", "Izbriši"},
      {"Select All", "Izberi vse"},
      {"Copy &Link Location", "Kopiraj &naslov povezave"},
      // The print dialog.
      {"Off", "Izklopljeno"},
      {"Long side binding", "Vezava po daljši stranici"},
      {"Short side binding", "Vezava po krajši stranici"},
      {"Pages", "Strani"},
      {"Write PDF file", "Zapis v datoteko PDF"},
      {"Page Set:", "Nabor strani:"},
      {"Double Sided Printing", "Obojestransko tiskanje"},
      {"All Pages", "Vse strani"},
      {"Odd Pages", "Lihe strani"},
      {"Even Pages", "Sode strani"},
      {"Print To File ...", "Natisni v datoteko ..."},
      {"Local file", "Krajevna datoteka"},
      {"Properties", "Lastnosti"},
      {"File %1 is not writable.\nPlease choose a different file name.",
       "V datoteko %1 ni mogoče pisati.\nIzberite drugo ime datoteke."},
      {"%1 already exists.\nDo you want to overwrite it?",
       "%1 že obstaja.\nAli jo želite prepisati?"},
      {"%1 is a directory.\nPlease choose a different file name.",
       "%1 je mapa.\nIzberite drugo ime datoteke."},
      {"Duplex Settings Conflicts", "Nastavitve obojestranskega tiskanja si nasprotujejo"},
      {"There are conflicts in duplex settings. Do you want to fix them?",
       "Nastavitve obojestranskega tiskanja si nasprotujejo. Jih želite popraviti?"},
      {"Invalid Pages Definition", "Neveljaven izbor strani"},
      {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' "
       "to define ranges and make sure ranges do not intersect with each other.",
       "%1 ni pravilno zapisano. Strani in obsege ločite z vejico (,), obseg zapišite s "
       "pomišljajem (-) in pazite, da se obsegi ne prekrivajo."},
      {"Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of "
       "those options off.",
       "Možnosti »Strani na list« in »Nabor strani« ni mogoče uporabiti hkrati.\nIzklopite eno "
       "od njiju."},
      {"Specify pages or ranges separated by commas. Ranges are specified by two numbers "
       "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
       "Vpišite strani ali obsege strani, ločene z vejico. Obseg sta dve števili s pomišljajem "
       "vmes. Na primer 3,5-7,9 natisne strani 3, 5, 6, 7 in 9."},
      // The printer's properties and their job options (CUPS).
      {"Printer Properties", "Lastnosti tiskalnika"},
      {"Job Options", "Možnosti tiskalnega posla"},
      {"Page Setup Conflicts", "Nastavitve strani si nasprotujejo"},
      {"There are conflicts in page setup options. Do you want to fix them?",
       "Nekatere nastavitve strani si nasprotujejo. Jih želite popraviti?"},
      {"Advanced Option Conflicts", "Napredne možnosti si nasprotujejo"},
      {"There are conflicts in some advanced options. Do you want to fix them?",
       "Nekatere napredne možnosti si nasprotujejo. Jih želite popraviti?"},
      {"There are conflicts in some options. Please fix them.",
       "Nekatere možnosti si nasprotujejo. Popravite jih."},
      {"Job", "Posel"},
      {"Job Control", "Upravljanje posla"},
      {"Scheduled printing:", "Načrtovano tiskanje:"},
      {"Billing information:", "Podatki za obračun:"},
      {"Job priority:", "Prednost posla:"},
      {"Banner Pages", "Naslovne strani"},
      {"Start:", "Na začetku:"},
      {"End:", "Na koncu:"},
      {"Banner page at start", "Naslovna stran na začetku"},
      {"Banner page at end", "Naslovna stran na koncu"},
      {"Print Immediately", "Natisni takoj"},
      {"Hold Indefinitely", "Zadrži do preklica"},
      {"Day (06:00 to 17:59)", "Podnevi (od 06:00 do 17:59)"},
      {"Night (18:00 to 05:59)", "Ponoči (od 18:00 do 05:59)"},
      {"Second Shift (16:00 to 23:59)", "Druga izmena (od 16:00 do 23:59)"},
      {"Third Shift (00:00 to 07:59)", "Tretja izmena (od 00:00 do 07:59)"},
      {"Weekend (Saturday to Sunday)", "Konec tedna (od sobote do nedelje)"},
      {"Specific Time", "Ob določeni uri"},
      {"None", "Brez"},
      {"Standard", "Običajna"},
      {"Unclassified", "Nerazvrščeno"},
      {"Confidential", "Zaupno"},
      {"Classified", "Razvrščeno"},
      {"Secret", "Tajno"},
      {"Top Secret", "Strogo tajno"},
      // Its page setup.
      {"Units:", "Enote:"},
      {"Page Layout", "Postavitev strani"},
      {"Page order:", "Vrstni red strani:"},
      {"Pages per sheet:", "Strani na list:"},
      {"Custom", "Po meri"},
      {"Left to Right, Top to Bottom", "Z leve na desno, od zgoraj navzdol"},
      {"Left to Right, Bottom to Top", "Z leve na desno, od spodaj navzgor"},
      {"Right to Left, Bottom to Top", "Z desne na levo, od spodaj navzgor"},
      {"Right to Left, Top to Bottom", "Z desne na levo, od zgoraj navzdol"},
      {"Bottom to Top, Left to Right", "Od spodaj navzgor, z leve na desno"},
      {"Bottom to Top, Right to Left", "Od spodaj navzgor, z desne na levo"},
      {"Top to Bottom, Left to Right", "Od zgoraj navzdol, z leve na desno"},
      {"Top to Bottom, Right to Left", "Od zgoraj navzdol, z desne na levo"},
      // The file dialog: the kinds of its entries and its questions.
      {"Folder", "Mapa"},
      {"File Folder", "Mapa"},
      {"Drive", "Pogon"},
      {"File", "Datoteka"},
      {"Shortcut", "Bližnjica"},
      {"Alias", "Bližnjica"},
      {"Unknown", "Neznano"},
      {"Are you sure you want to delete '%1'?", "Ali res želite izbrisati »%1«?"},
      {"All files (*)", "Vse datoteke (*)"},
      {"Sidebar", "Stranska vrstica"},
      {"List of places and bookmarks", "Seznam mest in zaznamkov"},
      {"Files", "Datoteke"},
      {"Go Back", "Nazaj"},
  };
  return texts;
}

class OwnTranslator final : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char*, const char* sourceText, const char*, int) const override {
    return OwnTexts().value(QString::fromUtf8(sourceText));
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

void UseSlovenianLocale() { QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia)); }

bool InstallSlovenianTranslations(QCoreApplication& app) {
  // Searched last: only for what Qt's translation has no text for.
  app.installTranslator(new OwnTranslator(&app));
  auto* qt = new QTranslator(&app);
  // Beside the program on Windows, from the system's Qt elsewhere.
  const QStringList folders = {
      QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
      QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
  for (const QString& folder : folders) {
    if (qt->load(QStringLiteral("qt_sl"), folder)) {
      app.installTranslator(qt);
      return true;
    }
  }
  delete qt;
  return false;
}

}  // namespace nalogar
