#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <memory>
#include <optional>
#include <vector>

#include "platform/report/ReportOutput.h"
#include "sheets/SheetFill.h"
#include "sheets/SheetForms.h"
#include "sheets/SymbolPipeline.h"

namespace nalogar {

// What goes on one sheet: an order for each part of the form, or none (the
// part stays blank), and what the single QR sheet prints above its form.
struct SheetOrders {
  std::vector<std::optional<FormPart>> parts;
  bool envelope = false;  // the payer's address for a window envelope
  QString letter;         // the path of an RTF letter printed above the form

  // One sheet of one order.
  static SheetOrders Of(FormPart order) {
    SheetOrders sheet;
    sheet.parts.emplace_back(std::move(order));
    return sheet;
  }
};

// Why a run cannot start: which sheet and part (1 = top; 0 for the sheet as
// a whole) and the message.
struct SheetRefusal {
  int sheet = 0;
  int part = 0;
  QString message;
};

struct PreparedRun;

// A run of sheets of one form as one output job. Every order was checked
// and every letter read before the first page; each page is then built when
// the output asks for it, with its symbols made ahead on the other cores,
// so the run keeps one sheet in memory however many it prints.
class SheetRun final : public report::PageRun {
 public:
  QString jobName() const override;
  int pageCount() const override { return int(m_sheets.size()); }
  const report::Report* page(int index, QString& error) override;

  const SheetForm& form() const { return m_form; }
  const PrintSettings& settings() const { return m_settings; }

 private:
  friend PreparedRun PrepareSheetRun(const SheetForm&, std::vector<SheetOrders>,
                                     const PrintSettings&);
  SheetRun(const SheetForm& form, std::vector<SheetOrders> sheets, const PrintSettings& settings);

  const SheetForm& m_form;
  std::vector<SheetOrders> m_sheets;
  PrintSettings m_settings;
  QHash<QString, std::shared_ptr<QTextDocument>> m_letters;
  std::vector<std::size_t> m_firstSymbol;  // per sheet: its first order's symbol
  std::unique_ptr<SymbolPipeline> m_symbols;
  std::unique_ptr<Sheet> m_current;
};

// What does not stop a run (a missing or damaged letter), told once for the
// whole run with the first sheet it concerns; or the field checks' warnings
// about one part's order (part 1 = top; 0 for the sheet as a whole).
struct RunWarning {
  int sheet = 0;
  QString text;
  int part = 0;
};

// A run ready for output, or why there is none.
struct PreparedRun {
  std::unique_ptr<SheetRun> run;
  std::optional<SheetRefusal> refusal;
  std::vector<RunWarning> warnings;
  // What the field checks found in each order (a wrong check digit, letters
  // the symbol cannot carry), one line per field. Nothing is refused for
  // it: the user decides whether to go on.
  std::vector<RunWarning> fieldWarnings;

  QStringList warningTexts() const;
};

// Checks every order of every sheet (the first refusal wins), reads each
// letter once, and makes the run. Nothing is drawn yet.
PreparedRun PrepareSheetRun(const SheetForm& form, std::vector<SheetOrders> sheets,
                            const PrintSettings& settings);

}  // namespace nalogar
