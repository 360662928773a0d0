#include "export/OrdersInput.h"

#include <QFile>

#include <cstdio>

namespace nalogar {

std::unique_ptr<OrdersFile> OpenExportOrders(const ExportArguments& arguments) {
  const QString path = arguments.value(QStringLiteral("--orders"));
  if (path != QStringLiteral("-")) return std::make_unique<OrdersFile>(path);
  // A pipe cannot be read twice, and the form mode reads its orders twice:
  // what standard input brings is kept aside, as the orders file keeps a
  // pipe's.
  auto input = std::make_unique<QFile>();
  if (!input->open(stdin, QIODevice::ReadOnly)) return std::make_unique<OrdersFile>(path);
  return std::make_unique<OrdersFile>(std::move(input));
}

}  // namespace nalogar
