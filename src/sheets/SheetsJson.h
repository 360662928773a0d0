#pragma once

#include <QJsonArray>

#include <optional>
#include <vector>

#include "sheets/SheetForms.h"
#include "sheets/SheetRun.h"

namespace nalogar {

// The sheets of a run as an orders file, the one the export command reads:
// an entry per part of every sheet, from the top, null for a blank part;
// every field written out, so that reading the file back (ReadOrdersJson,
// ArrangeSheets) gives the same sheets whatever the defaults are then.
QJsonArray SheetsToJson(const SheetForm& form, const std::vector<SheetOrders>& sheets);

// Writes them as an orders file at `path`, aside and put in place when
// complete, only over a regular file or where none is. Returns why not.
std::optional<QString> WriteSheetsJson(const QString& path, const SheetForm& form,
                                       const std::vector<SheetOrders>& sheets);

}  // namespace nalogar
