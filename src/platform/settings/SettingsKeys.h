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

// Each form's print settings are under a key group of its own ("Qr1\ZamikLevo"),
// made from the form's entry in the table of forms (sheets/PrintSettings.h).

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
// The earlier version printed the double OCR form only: its four values
// become that form's.
inline constexpr IntKey ToZamikLevo{"Ocr2\\ZamikLevo", 0};
inline constexpr IntKey ToZamikGor{"Ocr2\\ZamikGor", 0};
inline constexpr BoolKey ToPredogled{"Ocr2\\Predogled", true};
inline constexpr BoolKey ToTiskajOCR{"Ocr2\\TiskajOCR", true};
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
