#include "export/ExportFixture.h"

#include <QBuffer>
#include <QDir>

#include "export/ExportCommand.h"
#include "support/TestFiles.h"

namespace nalogar::test {

int ExportForm(const QString& form, const QByteArray& json, const QString& folder,
               const QString& pdf, QString& errors, const QStringList& more) {
  const QString orders = QDir(folder).filePath(QStringLiteral("nalogi.json"));
  WriteBytes(orders, json);
  QBuffer out;
  QBuffer err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  const int code =
      RunExportCommand(QStringList{QStringLiteral("--form"), form, QStringLiteral("--orders"),
                                   orders, QStringLiteral("--out"), pdf} +
                           more,
                       out, err);
  errors = QString::fromUtf8(err.data());
  return code;
}

}  // namespace nalogar::test
