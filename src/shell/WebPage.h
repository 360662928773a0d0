#pragma once

#include <QString>

namespace nalogar {

// Opens a web address in the default browser. Without one the user is told
// so, with the address to type in elsewhere. True when the page was opened.
bool OpenWebPage(const QString& address);

}  // namespace nalogar
