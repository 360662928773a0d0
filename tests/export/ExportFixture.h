#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace nalogar::test {

// Writes `json` as the orders file into `folder` and runs the export of the
// form into `pdf`, with `more` options. Returns the exit code; `errors` gets
// what went to standard error.
int ExportForm(const QString& form, const QByteArray& json, const QString& folder,
               const QString& pdf, QString& errors, const QStringList& more = {});

}  // namespace nalogar::test
