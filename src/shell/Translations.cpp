#include "shell/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibraryInfo>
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
      // Its page setup.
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
