#include "sheets/FormOrders.h"

namespace nalogar {

QByteArray KeyWarningLines(const OrdersFile& file, const SheetForm* form) {
  return form ? file.keyNotes().lines(form->name, UnprintedFields(form->layout().table().items))
              : file.keyNotes().lines({}, {});
}

std::optional<OrderFieldError> ArrangeOrder(const SheetForm& form, int index,
                                            const JsonOrder& entry, SheetOrders& sheet) {
  if (index % form.parts() == 0) sheet = SheetOrders();
  if (entry.blank) {
    sheet.parts.emplace_back();
    return std::nullopt;
  }
  sheet.parts.emplace_back(entry.part);
  // What the single QR sheet prints above its form goes with each order.
  sheet.envelope = entry.tiskajNaslov;
  sheet.letter = entry.rtf;
  return std::nullopt;
}

std::optional<OrderFieldError> ArrangeSheets(const SheetForm& form,
                                             const std::vector<JsonOrder>& orders,
                                             std::vector<SheetOrders>& sheets) {
  for (int index = 0; index < int(orders.size()); ++index) {
    if (index % form.parts() == 0) sheets.emplace_back();
    if (auto error = ArrangeOrder(form, index, orders[std::size_t(index)], sheets.back()))
      return error;
  }
  return std::nullopt;
}

OrdersFileSheets::OrdersFileSheets(const SheetForm& form, std::unique_ptr<OrdersFile> file,
                                   int entries)
    : m_form(form), m_file(std::move(file)), m_entries(entries) {
  m_file->rewind();
}

bool OrdersFileSheets::read(int index, SheetOrders& sheet, QString& error) {
  if (index < m_nextSheet) {
    m_file->rewind();
    m_nextSheet = 0;
  }
  const int parts = m_form.parts();
  JsonOrder entry;
  int at = 0;
  std::optional<OrderFieldError> problem;
  while (m_nextSheet <= index) {
    // Sheets before the one asked for were left out of the run: passed over.
    const bool wanted = m_nextSheet == index;
    for (int p = 0; p < parts && m_nextSheet * parts + p < m_entries; ++p) {
      // The file was read whole before; that it no longer reads means it
      // changed since.
      if (!m_file->next(entry, at, problem) ||
          (wanted && (problem || ArrangeOrder(m_form, at, entry, sheet)))) {
        error = QStringLiteral(u"datoteka z nalogi se je med izpisom spremenila");
        return false;
      }
    }
    ++m_nextSheet;
  }
  return true;
}

}  // namespace nalogar
