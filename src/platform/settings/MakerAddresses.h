#pragma once

#include <QString>

namespace nalogar {

// Where the maker can be reached: the defaults of the keys::izdelovalec
// settings, each of which the maker can override (and tests can point at
// 127.0.0.1). An empty value reads as the default.
struct MakerAddresses {
  QString webSite;
  QString productPage;
  QString updateServer;
  QString contactEmail;
};

MakerAddresses ReadMakerAddresses();

}  // namespace nalogar
