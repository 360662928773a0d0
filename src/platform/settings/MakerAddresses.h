#pragma once

#include <QString>

namespace nalogar {

// Where the maker can be reached. Each address has a default here and can be
// overridden by a settings key, so the maker can move them (and tests can
// point them at 127.0.0.1):
//   "Izdelovalec\Splet"      the maker's web site
//   "Izdelovalec\Izdelek"    the product page
//   "Izdelovalec\Posodobitve" the update server (base address)
//   "Izdelovalec\Kontakt"    the contact e-mail address
struct MakerAddresses {
  QString webSite;
  QString productPage;
  QString updateServer;
  QString contactEmail;
};

MakerAddresses ReadMakerAddresses();

}  // namespace nalogar
