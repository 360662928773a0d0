#include "sheets/FormOrders.h"

#include <algorithm>

namespace nalogar {

namespace {

// What only the OCR forms print: the BIC, the payment date (printed unless
// told otherwise, as the windows start) and "Izjava".
std::optional<OrderFieldError> ReadOcrFields(const QJsonObject& source, int index, FormPart& part) {
  part.tiskajDatum = true;
  if (auto error = ReadJsonString(source, QStringLiteral("bic"), index, part.bic)) return error;
  if (auto error = ReadJsonDate(source, QStringLiteral("datum"), index, part.datum)) return error;
  if (auto error = ReadJsonBool(source, QStringLiteral("tiskajDatum"), index, part.tiskajDatum))
    return error;
  return ReadJsonBool(source, QStringLiteral("izjava"), index, part.izjava);
}

// Which of the fields only some forms print (OrderKeys.cpp notes them
// where they ask for something) the form has no layout item for.
QStringList UnprintedFields(const SheetForm& form) {
  const std::pair<const char*, std::vector<Field>> printedBy[] = {
      {"bic", {Field::Bic, Field::AccountAndBic}},
      {"izjava", {Field::Izjava}},
      {"tiskajNaslov", {Field::EnvelopeNaziv}},
      {"rtf", {Field::Letter}},
  };
  const std::vector<ItemSpec>& items = form.layout().table().items;
  QStringList unprinted;
  for (const auto& [name, fields] : printedBy) {
    const bool prints = std::any_of(items.begin(), items.end(), [&](const ItemSpec& item) {
      return std::find(fields.begin(), fields.end(), item.field) != fields.end();
    });
    if (!prints) unprinted << QString::fromLatin1(name);
  }
  return unprinted;
}

}  // namespace

QByteArray KeyWarningLines(const OrdersFile& file, const SheetForm* form) {
  return form ? file.keyNotes().lines(form->name, UnprintedFields(*form))
              : file.keyNotes().lines({}, {});
}

std::optional<OrderFieldError> ArrangeOrder(const SheetForm& form, int index,
                                            const JsonOrder& entry, SheetOrders& sheet) {
  if (index % form.parts() == 0) sheet = SheetOrders();
  if (entry.blank) {
    sheet.parts.emplace_back();
    return std::nullopt;
  }
  FormPart part{entry.order};
  if (auto error = ReadOcrFields(entry.source, index, part)) return error;
  sheet.parts.emplace_back(std::move(part));
  // What the single QR sheet prints above its form.
  if (auto error =
          ReadJsonBool(entry.source, QStringLiteral("tiskajNaslov"), index, sheet.envelope))
    return error;
  return ReadJsonString(entry.source, QStringLiteral("rtf"), index, sheet.letter);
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
