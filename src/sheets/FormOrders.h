#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "sheets/OrdersJson.h"
#include "sheets/SheetRun.h"

namespace nalogar {

// Puts the order of entry `index` of a file into its part of `sheet`: each
// `form.parts()` consecutive entries fill one sheet from the top, a null
// entry leaves its part blank, and each order brings what only some forms
// print (the OCR forms' BIC, payment date and "Izjava"; above the single QR
// form the envelope address and a letter).
std::optional<OrderFieldError> ArrangeOrder(const SheetForm& form, int index,
                                            const JsonOrder& entry, SheetOrders& sheet);

// What each mode of the export command says on standard error about the
// names of a file read to its end, for a run on `form` (nullptr for the
// payload, which no form prints): a line per name, as FormatOrderError
// writes it; empty when there is nothing to say.
QByteArray KeyWarningLines(const OrdersFile& file, const SheetForm* form);

// Every order of a file at once on its sheets (where a file is held whole,
// as the print history holds its jobs).
std::optional<OrderFieldError> ArrangeSheets(const SheetForm& form,
                                             const std::vector<JsonOrder>& orders,
                                             std::vector<SheetOrders>& sheets);

// Whether entry `index` is the last of its sheet.
inline bool EndsSheet(const SheetForm& form, int index) { return (index + 1) % form.parts() == 0; }

// The index in the file of the order in part `part` (1 = top) of sheet
// `sheet`.
inline int OrderIndex(const SheetForm& form, int sheet, int part) {
  return sheet * form.parts() + std::max(part, 1) - 1;
}

// The sheets of an orders file read once already (ForEachOrder found every
// entry readable), read again as a run prints them, one sheet at a time.
class OrdersFileSheets final : public SheetSource {
 public:
  // `file` is read again from its first entry.
  OrdersFileSheets(const SheetForm& form, std::unique_ptr<OrdersFile> file, int entries);
  int count() const override { return (m_entries + m_form.parts() - 1) / m_form.parts(); }
  bool read(int index, SheetOrders& sheet, QString& error) override;

 private:
  const SheetForm& m_form;
  std::unique_ptr<OrdersFile> m_file;
  int m_entries;
  int m_nextSheet = 0;
};

}  // namespace nalogar
