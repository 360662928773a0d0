#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/report/ReportOutput.h"
#include "sheets/SheetFill.h"
#include "sheets/SheetForms.h"
#include "sheets/SymbolPipeline.h"
#include "sheets/SymbolReadBack.h"

namespace nalogar {

// What goes on one sheet: an order for each part of the form, or none (the
// part stays blank), and what the single QR sheet prints above its form.
struct SheetOrders {
  std::vector<std::optional<FormPart>> parts;
  // What a window holds in the parts it does not print, by part: still
  // checked for their purpose code (and the OCR forms' reference), since
  // the user may have meant to print them.
  std::vector<std::optional<FormPart>> held;
  bool envelope = false;  // the payer's address for a window envelope
  QString letter;         // the path of an RTF letter printed above the form

  // One sheet of one order.
  static SheetOrders Of(FormPart order) {
    SheetOrders sheet;
    sheet.parts.emplace_back(std::move(order));
    return sheet;
  }
};

// One part of a window's sheet and whether it is to be printed.
struct SwitchedPart {
  FormPart order;
  bool print = true;
};

// The sheet of a window's parts, from the top: a part not to be printed
// leaves its form blank, its order held for the checks every part gets.
SheetOrders SheetOfParts(const std::vector<SwitchedPart>& parts);

// Why a run cannot start: which sheet and part (1 = top; 0 for the sheet as
// a whole, a letter), the field refused, and the message as a window shows
// it (naming the part on sheets of several forms).
struct SheetRefusal {
  int sheet = 0;
  int part = 0;
  std::optional<FieldFinding> finding;
  QString message;
};

// A symbol that does not read back where its sheet prints it: the sheet (as
// the run was made) and the part (1 = top).
struct UnreadSymbol {
  int sheet = 0;
  int part = 0;
  SymbolFault fault = SymbolFault::Unread;
};

// What reading back a whole run found before anything went out.
struct RunReadBack {
  std::vector<UnreadSymbol> unread;  // every symbol that does not read back, sheet by sheet
  bool stopped = false;              // told to stop: nothing was kept
  std::optional<QString> error;      // a sheet could not be made at all
};

struct PreparedRun;
class RunCheck;

// The sheets of a run, read when the run needs them: from a list in memory,
// or from a file as it is read (the export command), so a run of any length
// keeps only the sheets it is about to print. Sheets are asked for in order;
// after the last one, or when a preview prints, from an earlier one again.
class SheetSource {
 public:
  virtual ~SheetSource() = default;
  virtual int count() const = 0;
  // Sheet `index` as it was given (not normalised); false with `error` set
  // when it cannot be read.
  virtual bool read(int index, SheetOrders& sheet, QString& error) = 0;
};

// A run of sheets of one form as one output job. Every order was checked
// and every letter read before the first page; each page is then built when
// the output asks for it, with its symbols made (and read back from their
// pictures) ahead on every core, so the run keeps a few sheets in memory
// however many it prints.
//
// Every symbol is read back before its page is handed out: a page whose
// symbol does not read back is not handed out, and unreadSymbol() says
// which one it was. Before a job that cannot be taken back (a printer's),
// readBack() reads every sheet's symbols first and keeps them for the job,
// with the few pages it had to build to read a symbol where something may
// cover it; so each page is built once.
class SheetRun final : public report::PageRun {
 public:
  ~SheetRun() override;
  using PageRun::page;
  QString jobName() const override;
  int pageCount() const override;
  // The sheet with the print settings' offsets, but for a Document, which
  // stands complete with its blank form and is never moved.
  const report::Report* page(int index, report::RenderMode mode, QString& error) override;
  bool hasBlankForm() const override { return m_form.hasBlankForm(); }
  // Before a printer's or a preview's job: readBack(), and the first symbol
  // that does not read back, told as a window tells it.
  std::optional<QString> checkBeforeJob(report::RenderMode mode,
                                        const report::PageProgress& progress) override;
  // Records the sheets that went out in the print history.
  std::optional<QString> jobEnded(const report::JobEnd& end) override;
  // A symbol that does not read back as a window tells it, naming the sheet
  // in a run of several.
  QString unreadText(const UnreadSymbol& unread) const;

  // The symbols that kept the last page asked for from being handed out,
  // each part's; after readBack(), the first sheet's it found.
  const std::vector<UnreadSymbol>& unreadSymbols() const { return m_unread; }
  std::optional<UnreadSymbol> unreadSymbol() const {
    return m_unread.empty() ? std::nullopt : std::optional(m_unread.front());
  }

  // Makes and reads back the symbols of every sheet where the sheets put
  // them, drawn in `mode`, before anything goes out; `progress` is told
  // after each sheet. The symbols, and the pages built to read them, are
  // kept for the job that follows, so none is made twice. A run read back
  // once is not read again.
  RunReadBack readBack(report::RenderMode mode, const report::PageProgress& progress = {});
  // The same for a check that prints nothing: every symbol read back where
  // its sheet puts it, nothing kept, the run unchanged.
  RunReadBack verify(report::RenderMode mode, const report::PageProgress& progress = {});
  // Leaves the sheets of `unread` out of the run (a batch goes on without
  // them); the run's pages are the other sheets, in their order.
  void leaveOut(const std::vector<UnreadSymbol>& unread);
  void leaveOut(const std::vector<int>& sheets);
  // The sheet of the run as it was made that page `index` prints.
  int madeIndex(int index) const { return m_shown ? (*m_shown)[std::size_t(index)] : index; }
  // How many pages the run has built so far (each page once, unless an
  // output asks for it again, as a preview printed from does).
  int pagesBuilt() const { return m_pagesBuilt; }

  // The orders of sheet `index`, normalised, as they print: read again from
  // the run's sheets (a sheet that can no longer be read comes back empty).
  SheetOrders sheet(int index) const;

  const SheetForm& form() const { return m_form; }
  const PrintSettings& settings() const { return m_settings; }

  // What was left out of the run before it was made (a batch's refused
  // payers, a line each), for the print history.
  void setRefused(QStringList lines) { m_refused = std::move(lines); }
  const QStringList& refused() const { return m_refused; }

 private:
  friend class RunCheck;
  // A sheet read ahead, with the number of its first order's symbol.
  struct Ahead {
    SheetOrders orders;
    std::size_t firstSymbol = 0;
  };
  // What readBack() keeps of a sheet for the job: its symbols, part by part
  // (none for a blank part), and its page where it had to build it.
  struct Kept {
    std::vector<std::optional<MadeSymbol>> symbols;
    std::unique_ptr<Sheet> page;
  };
  SheetRun(const SheetForm& form, std::unique_ptr<SheetSource> source, bool normalised,
           const PrintSettings& settings);
  // Starts reading at sheet `index` (again) when it is not the next one.
  void startAt(int index);
  // Reads sheets ahead of the one printed, their orders handed to the
  // symbols' pipeline, so every core has work while the page is drawn.
  bool readAhead(QString& error);
  // Sheet `index` (as made) read and its symbols made, from what readBack()
  // kept where it did; the symbols that do not read back go to `unread`.
  bool nextSheet(int index, SheetOrders& orders, std::vector<std::optional<MadeSymbol>>& symbols,
                 std::vector<UnreadSymbol>& unread, QString& error);
  // The page of the sheet's orders and symbols, drawn in `mode`.
  std::unique_ptr<Sheet> build(const SheetOrders& orders,
                               const std::vector<std::optional<MadeSymbol>>& symbols,
                               report::RenderMode mode);
  // The symbols of the page that something may cover, read where they stand;
  // those that do not read back go to `unread`.
  void checkCovered(int index, const Sheet& sheet, const SheetOrders& orders,
                    const std::vector<std::optional<MadeSymbol>>& symbols, report::RenderMode mode,
                    std::vector<UnreadSymbol>& unread);
  // Whether any symbol of the sheet may be covered where it stands.
  bool anyMayBeCovered(const SheetOrders& orders,
                       const std::vector<std::optional<MadeSymbol>>& symbols,
                       report::RenderMode mode);
  // The page of sheet `index` as made; its symbols read back.
  const report::Report* madePage(int index, report::RenderMode mode, QString& error);
  // Reads every symbol back where its sheet puts it; `kept` gets what the
  // job can use, when given.
  RunReadBack readEverySymbol(report::RenderMode mode, const report::PageProgress& progress,
                              std::vector<Kept>* kept);

  const SheetForm& m_form;
  std::unique_ptr<SheetSource> m_source;
  bool m_normalised;  // the source gives its parts as they print
  PrintSettings m_settings;
  QHash<QString, std::shared_ptr<QTextDocument>> m_letters;
  std::deque<Ahead> m_ahead;  // sheets m_aheadFirst, m_aheadFirst + 1, ...
  int m_aheadFirst = 0;
  std::unique_ptr<SymbolPipeline> m_symbols;
  std::unique_ptr<Sheet> m_current;
  QStringList m_refused;
  std::unique_ptr<PageSymbolCheck> m_pageCheck;
  std::optional<std::pair<report::RenderMode, SymbolRisk>> m_risk;
  std::vector<UnreadSymbol> m_unread;
  // Kept by readBack() in `m_keptMode`: each sheet's (as made).
  std::vector<Kept> m_kept;
  report::RenderMode m_keptMode = report::RenderMode::Paper;
  bool m_readBack = false;
  std::optional<std::vector<int>> m_shown;  // the sheets (as made) not left out
  int m_pagesBuilt = 0;
};

// What does not stop a run (a missing or damaged letter), told once for the
// whole run with the first sheet it concerns.
struct RunWarning {
  int sheet = 0;
  QString text;
};

// What the check warns about in the order of one part (1 = top) of a sheet.
struct PartWarnings {
  int sheet = 0;
  int part = 0;
  std::vector<FieldFinding> findings;
};

// One finding about the order in part `part` (1 = top; 0 for what concerns
// the whole sheet, its letter) of sheet `sheet` as the run was made: its
// field's name in an orders file ("prejemnik.iban", "rtf"; empty for its
// symbol) and whether it refuses the order.
struct OrderFinding {
  int sheet = 0;
  int part = 0;
  QString key;
  QString message;
  bool refuses = false;
};

// A run planned: its verdict (what refuses it, what the user is asked
// about, what is only told) and the run ready for output, or why there is
// none.
struct PreparedRun {
  std::unique_ptr<SheetRun> run;
  std::optional<SheetRefusal> refusal;
  // What does not stop the run (a missing or damaged letter): told.
  std::vector<RunWarning> warnings;
  // What the check warns about in each order (a wrong check digit, letters
  // the symbol cannot carry, a text cut at its box). Nothing is refused for
  // it: the user decides whether to go on.
  std::vector<PartWarnings> fieldWarnings;
  // Every finding of every order, a refused one's too (a check of every
  // finding keeps them; a plan for printing stops at its refusal).
  std::vector<OrderFinding> findings;
  // The sheets refused (a check of every finding goes on past them).
  std::vector<int> refusedSheets;

  QStringList warningTexts() const;
};

// Checks every order of every sheet with the one check (CheckOrder), reads
// each letter once, and makes the run of the orders as normalised. The
// first sheet with a refusal stops it; of several refusals on that sheet
// the form's order of checking decides which one is told. Nothing is drawn
// yet.
PreparedRun PrepareSheetRun(const SheetForm& form, std::vector<SheetOrders> sheets,
                            const PrintSettings& settings);

// The same checks for sheets read one after another (from a file too long
// to hold): each sheet is checked as it comes, and the run reads them again
// from the source when it prints.
class RunCheck {
 public:
  // What a check is for: a print, which stops at the first refused sheet,
  // or every finding of every sheet (nalogar-export --check), which goes on
  // past refusals and reads every letter.
  enum class Scope { ToPrint, EveryFinding };
  explicit RunCheck(const SheetForm& form, Scope scope = Scope::ToPrint)
      : m_form(form), m_scope(scope) {}

  // Checks sheet `index` (the next one) and normalises its parts; false
  // once a sheet was refused, after which a print checks nothing more.
  // `unreadable`: what of the sheet could not be read at all (an order of a
  // file whose fields cannot be read, left blank in `sheet`), which refuses
  // it.
  bool add(SheetOrders& sheet, const std::vector<OrderFinding>& unreadable = {});
  bool refused() const { return m_prepared.refusal.has_value(); }

  // Reads the letters of the sheets checked and makes the run of the
  // sheets of `source` (a print's unless a sheet or a letter was refused;
  // every finding's without the refused sheets). `normalised`: the source
  // gives the parts as add() left them.
  PreparedRun finish(std::unique_ptr<SheetSource> source, bool normalised,
                     const PrintSettings& settings);

 private:
  const SheetForm& m_form;
  Scope m_scope;
  int m_sheets = 0;
  PreparedRun m_prepared;
  std::vector<std::pair<int, QString>> m_letterPaths;  // each letter's first sheet
};

}  // namespace nalogar
