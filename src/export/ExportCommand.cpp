#include "export/ExportCommand.h"

#include <QIODevice>

namespace nalogar {

int RunExportCommand(const QStringList& arguments, QIODevice& out, QIODevice& err) {
  Q_UNUSED(arguments);
  Q_UNUSED(out);
  err.write("nalogar-export: ni še na voljo\n");
  return 2;
}

}  // namespace nalogar
