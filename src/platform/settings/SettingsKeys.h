#pragma once

#include <QString>

#include "platform/settings/SettingsStore.h"

// Every key of the settings store with its default, in one place.
namespace nalogar::keys {

inline constexpr IntKey Odpri{"Odpri", 0};
inline constexpr DateTimeKey UpdateCheck{"UpdateCheck"};
inline constexpr IntKey RegVer{"RegVer", 0};
// An older installation's "podatki.dat" that this program cannot read and
// has told the user about, so it is told once.
inline constexpr StringKey NeprebranaDatoteka{"NeprebranaDatoteka", ""};

// Where the maker can be reached; the maker (and tests) may move each one.
namespace izdelovalec {
inline constexpr StringKey Splet{"Izdelovalec\\Splet", "https://www.velnik.si/"};
inline constexpr StringKey Izdelek{"Izdelovalec\\Izdelek", "https://www.velnik.si/nalogar/"};
// The update server's base address; it must be https.
inline constexpr StringKey Posodobitve{"Izdelovalec\\Posodobitve", "https://posodobitve.velnik.si"};
inline constexpr StringKey Kontakt{"Izdelovalec\\Kontakt", "info@velnik.si"};
}  // namespace izdelovalec

// The mail login is not built into the program: the maker provisions it here.
// The password is read only to be handed to the mail client.
namespace posta {
inline constexpr StringKey Streznik{"Posta\\Streznik", ""};        // host
inline constexpr StringKey Vrata{"Posta\\Vrata", "25"};            // port
inline constexpr StringKey Posiljatelj{"Posta\\Posiljatelj", ""};  // sender mailbox
inline constexpr StringKey Prejemnik{"Posta\\Prejemnik", ""};      // empty: the contact address
inline constexpr StringKey Uporabnik{"Posta\\Uporabnik", ""};      // login name
inline constexpr StringKey Geslo{"Posta\\Geslo", ""};              // login password
}  // namespace posta

namespace qr1 {
inline constexpr IntKey ZamikLevo{"Qr1\\ZamikLevo", 0};
inline constexpr IntKey ZamikGor{"Qr1\\ZamikGor", 0};
inline constexpr IntKey ZamikQRLevo{"Qr1\\ZamikQRLevo", 0};
inline constexpr IntKey ZamikQRGor{"Qr1\\ZamikQRGor", 0};
inline constexpr BoolKey Predogled{"Qr1\\Predogled", true};
inline constexpr IntKey RobZgoraj{"Qr1\\RobZgoraj", 40};
inline constexpr IntKey RobSpodaj{"Qr1\\RobSpodaj", 40};
inline constexpr IntKey RobLevo{"Qr1\\RobLevo", 40};
inline constexpr IntKey RobDesno{"Qr1\\RobDesno", 40};
inline constexpr BoolKey RobSivo{"Qr1\\RobSivo", false};
inline constexpr IntKey PlacnikLevo{"Qr1\\PlacnikLevo", 0};
inline constexpr IntKey PlacnikGor{"Qr1\\PlacnikGor", 0};
}  // namespace qr1

namespace qr3 {
inline constexpr IntKey ZamikLevo{"Qr3\\ZamikLevo", 0};
inline constexpr IntKey ZamikGor{"Qr3\\ZamikGor", 0};
inline constexpr IntKey ZamikQRLevo{"Qr3\\ZamikQRLevo", 0};
inline constexpr IntKey ZamikQRGor{"Qr3\\ZamikQRGor", 0};
inline constexpr IntKey ZamikLevo1{"Qr3\\ZamikLevo1", 0};
inline constexpr IntKey ZamikGor1{"Qr3\\ZamikGor1", 0};
inline constexpr IntKey ZamikLevo2{"Qr3\\ZamikLevo2", 0};
inline constexpr IntKey ZamikGor2{"Qr3\\ZamikGor2", 0};
inline constexpr IntKey ZamikLevo3{"Qr3\\ZamikLevo3", 0};
inline constexpr IntKey ZamikGor3{"Qr3\\ZamikGor3", 0};
inline constexpr BoolKey Predogled{"Qr3\\Predogled", true};
}  // namespace qr3

// The three OCR forms share one set of keys under their own section.
struct OcrKeys {
  IntKey ZamikLevo;
  IntKey ZamikGor;
  BoolKey Predogled;
  BoolKey TiskajOCR;
};
inline constexpr OcrKeys ocr1{{"Ocr1\\ZamikLevo", 0},
                              {"Ocr1\\ZamikGor", 0},
                              {"Ocr1\\Predogled", true},
                              {"Ocr1\\TiskajOCR", true}};
inline constexpr OcrKeys ocr2{{"Ocr2\\ZamikLevo", 0},
                              {"Ocr2\\ZamikGor", 0},
                              {"Ocr2\\Predogled", true},
                              {"Ocr2\\TiskajOCR", true}};
inline constexpr OcrKeys ocr3{{"Ocr3\\ZamikLevo", 0},
                              {"Ocr3\\ZamikGor", 0},
                              {"Ocr3\\Predogled", true},
                              {"Ocr3\\TiskajOCR", true}};

// A sheet saved as a PDF (from a preview or the batch window): with the
// blank form drawn behind the filled boxes, or without it, for printing on a
// pre-printed sheet later.
namespace pdf {
inline constexpr BoolKey ObrazecVOzadju{"PDF\\ObrazecVOzadju", true};
}  // namespace pdf

// The print history: whether finished jobs are recorded, and for how many
// months they are kept (older ones are forgotten at start).
namespace zgodovina {
inline constexpr BoolKey Vodi{"Zgodovina\\Vodi", true};
inline constexpr IntKey Meseci{"Zgodovina\\Meseci", 12};
}  // namespace zgodovina

// The earlier version's values, directly under its own root: four are read
// once (and kept), the others deleted.
namespace old {
inline constexpr const char* kOrganization = "Orbedat";
inline constexpr const char* kApplication = "Nalogar";
inline constexpr IntKey ZamikLevo{"ZamikLevo", 0};
inline constexpr IntKey ZamikGor{"ZamikGor", 0};
inline constexpr BoolKey Predogled{"Predogled", true};
inline constexpr BoolKey TiskajOCR{"TiskajOCR", true};
inline constexpr const char* kDeleted[] = {"datum1", "datum2", "dvig1",     "dvig2",
                                           "koda1",  "koda2",  "nujno1",    "nujno2",
                                           "polog1", "polog2", "TiskajDol", "TiskajGor"};
}  // namespace old

// Keys with a name in them. A column width of a grid (0 or less: the
// designed width): "Columns\<grid>\Col<index>\Width".
inline QString GridColumnWidth(const QString& grid, int column) {
  return QString("Columns\\%1\\Col%2\\Width").arg(grid).arg(column);
}

// A window's placement under its own section ("AQr1\Left"): the position
// and size of its inner area, and whether it is maximised.
namespace window {
inline constexpr const char* Left = "Left";
inline constexpr const char* Top = "Top";
inline constexpr const char* Width = "Width";
inline constexpr const char* Height = "Height";
inline constexpr const char* Maximized = "Maximized";
inline QString Placement(const QString& section, const char* name) {
  return section + QLatin1Char('\\') + QLatin1String(name);
}
// A remembered property of one of its controls: "AQr1\cPolog.checked".
inline QString Control(const QString& section, const char* objectName, const char* property) {
  return QString("%1\\%2.%3").arg(section, QLatin1String(objectName), QLatin1String(property));
}
}  // namespace window

}  // namespace nalogar::keys
