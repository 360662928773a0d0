#include "shell/WebPage.h"

#include "platform/DataFolder.h"
#include "shell/MsgDlg.h"

namespace nalogar {

bool OpenWebPage(const QString& address) {
  if (OpenDocument(address)) return true;
  ShowDialog(
      "Spletne strani ni bilo mogoče odpreti, ker v računalniku ni nastavljen privzeti "
      "brskalnik.\n\nObiščite jo na naslovu " +
          address,
      DialogKind::Warning, true);
  return false;
}

}  // namespace nalogar
