/*
 * Renders the single QR form from the command line: the whole orders file is read, each order's
 * page options and QR fields are checked, the symbols are made in parallel, and every sheet is
 * built before the PDF output is created, so any refusal ends the run before it. Sheets are then
 * written page by page, with the background item enabled only under --background.
 */
#include "export/RenderQr1.h"

#include <QIODevice>

#include <algorithm>
#include <thread>

#include "export/ExportCommand.h"
#include "export/OrdersJson.h"
#include "forms/qr/Qr1Print.h"
#include "platform/report/ReportTargets.h"

namespace nalogar {
namespace {

struct SheetRequest {
  PaymentOrder order;
  Qr1PageOptions options;
};

// The page options of the file: "tiskajNaslov" (bool) and "rtf" (a path).
std::optional<OrderFieldError> ReadPageOptions(const JsonOrder& json, int index,
                                               Qr1PageOptions& options) {
  if (auto error =
          ReadJsonBool(json.source, QStringLiteral("tiskajNaslov"), index, options.tiskajNaslov))
    return error;
  if (auto error = ReadJsonString(json.source, QStringLiteral("rtf"), index, options.rtfPath))
    return error;
  // The letter is attached exactly when a path is given; an empty or absent "rtf" leaves it off.
  options.pripniRtf = !options.rtfPath.isEmpty();
  return std::nullopt;
}

}  // namespace

std::vector<QrSymbolResult> MakeSymbolsInParallel(const std::vector<PaymentOrder>& orders) {
  std::vector<QrSymbolResult> symbols(orders.size());
  // hardware_concurrency may report 0, which the clamp turns into one worker; more than 16 cores
  // still use 16.
  const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      // Worker w takes every workers-th order from w: with 4 workers and 10 orders, worker 1 makes
      // 1, 5 and 9. Each slot is written by one thread only, so no locking is needed and the
      // results keep the orders' order.
      for (std::size_t i = w; i < orders.size(); i += workers)
        symbols[i] = MakeUpnQrSymbol(orders[i]);
    });
  }
  // All threads are joined before the vector is returned, as the lambdas hold references to it and
  // to the orders.
  for (std::thread& t : threads) t.join();
  return symbols;
}

int RunQr1RenderMode(const ExportArguments& arguments, QIODevice& out, QIODevice& err) {
  Q_UNUSED(out);
  const OrdersJsonResult read = ReadOrdersFile(arguments.value(QStringLiteral("--orders")));
  if (read.error) return FailExport(err, FormatOrderError(*read.error));

  std::vector<SheetRequest> requests;
  std::vector<PaymentOrder> orders;
  for (int index = 0; index < int(read.orders.size()); ++index) {
    const JsonOrder& json = read.orders[std::size_t(index)];
    SheetRequest request{json.order, {}};
    if (auto error = ReadPageOptions(json, index, request.options))
      return FailExport(err, FormatOrderError(*error));
    if (auto error = CheckQrOrder(json.order, index))
      return FailExport(err, FormatOrderError(*error));
    requests.push_back(request);
    orders.push_back(json.order);
  }

  // Every sheet is made before the file is opened: a refused order leaves
  // nothing behind.
  const Qr1PrintSettings settings = Qr1PrintSettings::Read();
  const std::vector<QrSymbolResult> symbols = MakeSymbolsInParallel(orders);
  const bool background = arguments.has(QStringLiteral("--background"));
  std::vector<std::unique_ptr<TAiQr1>> sheets;
  for (int index = 0; index < int(requests.size()); ++index) {
    const SheetRequest& r = requests[std::size_t(index)];
    Qr1Sheet sheet = BuildQr1Sheet(r.order, r.options, settings, symbols[std::size_t(index)]);
    if (sheet.error) return FailExport(err, FormatOrderError({index, {}, sheet.error->text}));
    for (const QString& warning : sheet.warnings)
      err.write(FormatOrderError({index, QStringLiteral("rtf"), warning}).toUtf8() + '\n');
    // The item named QRImageBG is enabled only with --background, which also switches the pages
    // from paper mode to screen mode.
    sheet.layout->item(QStringLiteral("QRImageBG")).enabled = background;
    sheets.push_back(std::move(sheet.layout));
  }

  const QString path = arguments.value(QStringLiteral("--out"));
  report::PdfOutput pdf(path, QStringLiteral("EnojniUPN"));
  const report::RenderMode mode =
      background ? report::RenderMode::Screen : report::RenderMode::Paper;
  for (const auto& sheet : sheets) {
    if (const report::PrintResult error = pdf.addPage(*sheet, mode)) {
      pdf.finish();
      return FailExport(err, QStringLiteral("nalogar-export: ") + error->text);
    }
  }
  if (const report::PrintResult error = pdf.finish())
    return FailExport(err, QStringLiteral("nalogar-export: ") + error->text);
  return kExportOk;
}

}  // namespace nalogar
