#include "sheets/SheetRun.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include "core/Normalize.h"
#include "platform/report/ReportFonts.h"
#include "platform/rtf/RtfReader.h"
#include "sheets/JobHistory.h"

namespace nalogar {

namespace {

// A letter read once for the run, or why not.
struct LetterRead {
  std::shared_ptr<QTextDocument> document;
  QStringList warnings;            // the sheet still prints, without it or with less of it
  std::optional<QString> refusal;  // nothing prints
};

bool LooksLikeRtf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return true;  // the reader says why
  return file.read(5) == "{\\rtf";
}

LetterRead ReadLetter(const QString& path, const report::FontSpec& defaultFont) {
  const QFileInfo info(path);
  if (info.isDir())
    return {{}, {}, QStringLiteral(u"Izbrani RTF dokument je mapa, ne datoteka: %1").arg(path)};
  if (!info.exists()) return {{}, {QStringLiteral(u"Izbran RTF dokument ne obstaja.")}, {}};
  if (!LooksLikeRtf(path))
    return {{},
            {},
            QStringLiteral(u"Izbrana datoteka ni dokument RTF, zato ni bilo natisnjeno nič: %1")
                .arg(path)};
  QString error;
  std::optional<RtfDocument> rtf = ReadRtfFile(path, &error);
  if (!rtf) return {{}, {}, error};
  rtf->document->setDefaultFont(report::ResolveFont(defaultFont));
  return {std::shared_ptr<QTextDocument>(std::move(rtf->document)), rtf->problems, {}};
}

const ItemSpec* LetterRow(const SheetLayout& layout) {
  for (const ItemSpec& row : layout.items)
    if (row.field == Field::Letter) return &row;
  return nullptr;
}

// The sheets of a list held in memory.
class SheetList final : public SheetSource {
 public:
  explicit SheetList(std::vector<SheetOrders> sheets) : m_sheets(std::move(sheets)) {}
  int count() const override { return int(m_sheets.size()); }
  bool read(int index, SheetOrders& sheet, QString&) override {
    sheet = m_sheets[std::size_t(index)];
    return true;
  }

 private:
  std::vector<SheetOrders> m_sheets;
};

// Orders whose symbols are being made ahead of the page that prints them:
// enough to keep every core busy while a page is drawn, few enough that
// memory stays flat.
constexpr std::size_t kSymbolsAhead = 64;

}  // namespace

SheetOrders SheetOfParts(const std::vector<SwitchedPart>& parts) {
  SheetOrders sheet;
  for (const SwitchedPart& part : parts) {
    sheet.parts.emplace_back(part.print ? std::optional(part.order) : std::nullopt);
    sheet.held.emplace_back(part.print ? std::nullopt : std::optional(part.order));
  }
  return sheet;
}

SheetRun::SheetRun(const SheetForm& form, std::unique_ptr<SheetSource> source, bool normalised,
                   const PrintSettings& settings)
    : m_form(form), m_source(std::move(source)), m_normalised(normalised), m_settings(settings) {}

SheetRun::~SheetRun() = default;

QString SheetRun::jobName() const { return m_form.layout().table().title; }

int SheetRun::pageCount() const { return m_shown ? int(m_shown->size()) : m_source->count(); }

SheetOrders SheetRun::sheet(int index) const {
  SheetOrders orders;
  QString error;
  if (!m_source->read(madeIndex(index), orders, error)) return {};
  if (!m_normalised)
    for (std::optional<FormPart>& part : orders.parts)
      if (part) *part = NormalizeOrder(std::move(*part));
  return orders;
}

void SheetRun::startAt(int index) {
  // Sheets left out of the run are passed over.
  while (!m_ahead.empty() && m_aheadFirst < index) {
    m_ahead.pop_front();
    ++m_aheadFirst;
  }
  if (index == m_aheadFirst) return;
  // Another sheet than the next (a preview printing from the first): what
  // was read and made ahead is of no use.
  if (!m_ahead.empty()) {
    m_ahead.clear();
    m_symbols.reset();
  }
  m_aheadFirst = index;
}

bool SheetRun::readAhead(QString& error) {
  if (m_form.symbols && !m_symbols) m_symbols = std::make_unique<SymbolPipeline>(RunSymbolStep());
  const int count = m_source->count();
  while (m_aheadFirst + int(m_ahead.size()) < count &&
         (m_ahead.empty() || (m_symbols && m_symbols->inFlight() < kSymbolsAhead))) {
    Ahead ahead;
    const int index = m_aheadFirst + int(m_ahead.size());
    if (!m_source->read(index, ahead.orders, error)) return false;
    // Symbols kept from reading the run back are not made again.
    const bool kept = std::size_t(index) < m_kept.size();
    bool first = true;
    for (std::optional<FormPart>& part : ahead.orders.parts) {
      if (!part) continue;
      if (!m_normalised) *part = NormalizeOrder(std::move(*part));
      if (!m_symbols || kept) continue;
      const std::size_t number = m_symbols->add(part->order);
      if (std::exchange(first, false)) ahead.firstSymbol = number;
    }
    m_ahead.push_back(std::move(ahead));
  }
  return true;
}

bool SheetRun::nextSheet(int index, SheetOrders& orders,
                         std::vector<std::optional<MadeSymbol>>& symbols,
                         std::vector<UnreadSymbol>& unread, QString& error) {
  startAt(index);
  if (!readAhead(error)) return false;
  Ahead ahead = std::move(m_ahead.front());
  m_ahead.pop_front();
  ++m_aheadFirst;
  orders = std::move(ahead.orders);
  if (std::size_t(index) < m_kept.size()) {
    symbols = m_kept[std::size_t(index)].symbols;
    return true;
  }
  symbols.assign(orders.parts.size(), std::nullopt);
  std::size_t number = ahead.firstSymbol;
  for (std::size_t p = 0; m_form.symbols && p < orders.parts.size(); ++p) {
    if (!orders.parts[p]) continue;
    MadeSymbol symbol = m_symbols->take(number++);
    if (symbol.unreadable) {
      unread.push_back({index, int(p) + 1, SymbolFault::Unread});
      continue;
    }
    if (!symbol.ok()) {
      error = symbol.error;
      return false;
    }
    symbols[p] = std::move(symbol);
  }
  return true;
}

std::unique_ptr<Sheet> SheetRun::build(const SheetOrders& orders,
                                       const std::vector<std::optional<MadeSymbol>>& symbols,
                                       report::RenderMode mode) {
  ++m_pagesBuilt;
  auto sheet = std::make_unique<Sheet>(m_form.layout());
  const FillOptions options{orders.envelope, m_settings.ocrLine};
  for (int part = 1; part <= m_form.parts(); ++part) {
    const std::size_t p = std::size_t(part - 1);
    if (p >= orders.parts.size() || !orders.parts[p]) {
      SwitchOffPart(*sheet, part);
      continue;
    }
    const std::optional<MadeSymbol>& symbol = p < symbols.size() ? symbols[p] : std::nullopt;
    FillPart(*sheet, part, *orders.parts[p], symbol ? &symbol->modules : nullptr, options);
  }
  if (mode != report::RenderMode::Document) ApplyOffsets(*sheet, m_settings);
  if (!orders.letter.isEmpty()) {
    if (const auto letter = m_letters.constFind(orders.letter);
        letter != m_letters.cend() && *letter)
      AttachLetter(*sheet, *letter, m_settings.letter);
  }
  return sheet;
}

namespace {

const report::ReportItem* SymbolItem(const report::Report& page, int part) {
  for (const report::ReportItem& item : page.items())
    if (item.kind == report::ItemKind::Qr && item.part == part) return &item;
  return nullptr;
}

}  // namespace

bool SheetRun::anyMayBeCovered(const SheetOrders& orders,
                               const std::vector<std::optional<MadeSymbol>>& symbols,
                               report::RenderMode mode) {
  if (!m_risk || m_risk->first != mode)
    m_risk.emplace(mode, SymbolRisk(m_form.layout(), m_settings, mode));
  for (std::size_t p = 0; p < symbols.size(); ++p) {
    if (symbols[p] && m_risk->second.mayBeCovered(int(p) + 1, symbols[p]->modules.width(),
                                                  !orders.letter.isEmpty(), orders.envelope))
      return true;
  }
  return false;
}

void SheetRun::checkCovered(int index, const Sheet& sheet, const SheetOrders& orders,
                            const std::vector<std::optional<MadeSymbol>>& symbols,
                            report::RenderMode mode, std::vector<UnreadSymbol>& unread) {
  for (std::size_t p = 0; p < symbols.size(); ++p) {
    if (!symbols[p]) continue;
    const int part = int(p) + 1;
    if (!m_risk->second.mayBeCovered(part, symbols[p]->modules.width(), !orders.letter.isEmpty(),
                                     orders.envelope))
      continue;
    if (!m_pageCheck) m_pageCheck = std::make_unique<PageSymbolCheck>();
    const report::ReportItem* item = SymbolItem(sheet.page(), part);
    if (item && !m_pageCheck->reads(sheet.page(), *item, mode, symbols[p]->payload))
      unread.push_back({index, part, SymbolFault::Covered});
  }
}

const report::Report* SheetRun::page(int index, report::RenderMode mode, QString& error) {
  return madePage(madeIndex(index), mode, error);
}

const report::Report* SheetRun::madePage(int index, report::RenderMode mode, QString& error) {
  m_unread.clear();
  // A page the read-back built for the job goes out as it was built.
  if (std::size_t(index) < m_kept.size() && m_kept[std::size_t(index)].page && mode == m_keptMode) {
    startAt(index + 1);
    m_current = std::move(m_kept[std::size_t(index)].page);
    return &m_current->page();
  }
  SheetOrders orders;
  std::vector<std::optional<MadeSymbol>> symbols;
  if (!nextSheet(index, orders, symbols, m_unread, error)) return nullptr;
  std::unique_ptr<Sheet> sheet;
  if (m_unread.empty()) {
    sheet = build(orders, symbols, mode);
    // What the read-back found readable in this mode needs no second look.
    const bool readBack = m_readBack && mode == m_keptMode;
    if (!readBack && anyMayBeCovered(orders, symbols, mode))
      checkCovered(index, *sheet, orders, symbols, mode, m_unread);
  }
  if (!m_unread.empty()) {
    error = unreadText(m_unread.front());
    return nullptr;
  }
  m_current = std::move(sheet);
  return &m_current->page();
}

RunReadBack SheetRun::readEverySymbol(report::RenderMode mode, const report::PageProgress& progress,
                                      std::vector<Kept>* kept) {
  RunReadBack result;
  if (kept) kept->resize(std::size_t(m_source->count()));
  const int count = pageCount();
  for (int page = 0; page < count; ++page) {
    const int index = madeIndex(page);
    Kept sheet;
    SheetOrders orders;
    std::vector<UnreadSymbol> unread;
    QString error;
    if (!nextSheet(index, orders, sheet.symbols, unread, error)) {
      result.error = error;
      break;
    }
    // Only a page where something may cover a symbol is built to read it.
    if (unread.empty() && anyMayBeCovered(orders, sheet.symbols, mode)) {
      sheet.page = build(orders, sheet.symbols, mode);
      checkCovered(index, *sheet.page, orders, sheet.symbols, mode, unread);
    }
    if (!unread.empty()) sheet.page.reset();
    if (kept) (*kept)[std::size_t(index)] = std::move(sheet);
    result.unread.insert(result.unread.end(), unread.begin(), unread.end());
    if (progress && !progress(page + 1, count)) {
      result.stopped = true;
      break;
    }
  }
  m_unread.clear();
  for (const UnreadSymbol& u : result.unread)
    if (u.sheet == result.unread.front().sheet) m_unread.push_back(u);
  // A job starts again from its first sheet.
  startAt(0);
  return result;
}

RunReadBack SheetRun::readBack(report::RenderMode mode, const report::PageProgress& progress) {
  if (!m_form.symbols || m_readBack) return {};
  std::vector<Kept> kept;
  RunReadBack result = readEverySymbol(mode, progress, &kept);
  if (result.stopped || result.error) return result;
  m_kept = std::move(kept);
  m_keptMode = mode;
  m_readBack = true;
  return result;
}

RunReadBack SheetRun::verify(report::RenderMode mode, const report::PageProgress& progress) {
  if (!m_form.symbols) return {};
  return readEverySymbol(mode, progress, nullptr);
}

std::optional<QString> SheetRun::checkBeforeJob(report::RenderMode mode,
                                                const report::PageProgress& progress) {
  const RunReadBack read = readBack(mode, progress);
  if (read.error) return read.error;
  if (!read.unread.empty()) return unreadText(read.unread.front());
  if (read.stopped)
    return QStringLiteral(u"Preverjanje kod QR je bilo ustavljeno, zato ni bilo natisnjeno nič.");
  return std::nullopt;
}

std::optional<QString> SheetRun::jobEnded(const report::JobEnd& end) {
  return RecordFinishedJob(*this, end);
}

QString SheetRun::unreadText(const UnreadSymbol& unread) const {
  const QString message = SymbolFaultMessage(unread.fault, PartOf(m_form, unread.part));
  if (m_source->count() <= 1) return message;
  return QStringLiteral(u"%1. list: %2").arg(unread.sheet + 1).arg(message);
}

void SheetRun::leaveOut(const std::vector<UnreadSymbol>& unread) {
  std::vector<int> sheets;
  for (const UnreadSymbol& u : unread) sheets.push_back(u.sheet);
  leaveOut(sheets);
}

void SheetRun::leaveOut(const std::vector<int>& sheets) {
  if (sheets.empty()) return;
  std::vector<int> shown;
  for (int index = 0; index < pageCount(); ++index) {
    const int made = madeIndex(index);
    if (std::find(sheets.begin(), sheets.end(), made) == sheets.end()) shown.push_back(made);
  }
  m_shown = std::move(shown);
}

QStringList PreparedRun::warningTexts() const {
  QStringList texts;
  for (const RunWarning& warning : warnings) texts << warning.text;
  return texts;
}

namespace {

// The refusal a window tells of one sheet, of all its parts' refusals: a
// purpose code's before any other, an OCR reference's after every other;
// then by the form's order of checking, its first part (QR forms) or its
// last (OCR forms).
struct PartRefusal {
  int part;
  FieldFinding finding;
};

int Weight(const FieldFinding& finding) {
  switch (finding.naming) {
    case PartNaming::PurposeCode:
      return 2;
    case PartNaming::Prefix:
      return 1;
    case PartNaming::OcrReference:
      break;
  }
  return 0;
}

std::optional<PartRefusal> ReportedRefusal(const SheetForm& form,
                                           const std::vector<PartRefusal>& refusals) {
  std::optional<PartRefusal> reported;
  const auto rank = [&form](int part) {
    const auto at = std::find(form.checkOrder.begin(), form.checkOrder.end(), part);
    return int(at - form.checkOrder.begin());
  };
  for (const PartRefusal& r : refusals) {
    if (!reported) {
      reported = r;
      continue;
    }
    const int weight = Weight(r.finding) - Weight(reported->finding);
    const int order = rank(r.part) - rank(reported->part);
    const bool later = form.ocrLine ? order > 0 : order < 0;
    if (weight > 0 || (weight == 0 && later)) reported = r;
  }
  return reported;
}

// A held part is checked only for what the forms always checked in every
// part, printed or not.
bool CheckedWhenHeld(const FieldFinding& finding) { return finding.naming != PartNaming::Prefix; }

}  // namespace

bool RunCheck::add(SheetOrders& sheet, const std::vector<OrderFinding>& unreadable) {
  if (refused() && m_scope == Scope::ToPrint) return false;
  const int s = m_sheets++;
  std::vector<PartRefusal> refusals;
  std::vector<PartWarnings> warned;
  const auto found = [&](int part, const FieldFinding& finding) {
    m_prepared.findings.push_back(
        {s, part, FieldKey(finding.field), finding.message, finding.refuses});
  };
  for (int p = 0; p < int(sheet.parts.size()); ++p) {
    std::optional<FormPart>& part = sheet.parts[std::size_t(p)];
    if (!part) continue;
    CheckedOrder checked = CheckOrder(m_form, *part, p + 1);
    for (const FieldFinding& finding : checked.findings) found(p + 1, finding);
    if (const FieldFinding* refusal = checked.refusal()) refusals.push_back({p + 1, *refusal});
    if (std::vector<FieldFinding> warnings = checked.warnings(); !warnings.empty())
      warned.push_back({s, p + 1, std::move(warnings)});
    part = std::move(checked.part);
  }
  for (int p = 0; p < int(sheet.held.size()); ++p) {
    if (!sheet.held[std::size_t(p)]) continue;
    for (const FieldFinding& finding :
         CheckOrderFields(*sheet.held[std::size_t(p)], m_form.checkOptions()).findings)
      if (finding.refuses && CheckedWhenHeld(finding)) refusals.push_back({p + 1, finding});
  }
  for (OrderFinding finding : unreadable) {
    finding.sheet = s;
    finding.refuses = true;
    m_prepared.findings.push_back(finding);
  }
  const std::optional<PartRefusal> reported = ReportedRefusal(m_form, refusals);
  if (reported || !unreadable.empty()) {
    m_prepared.refusedSheets.push_back(s);
    if (!m_prepared.refusal)
      m_prepared.refusal =
          reported
              ? SheetRefusal{s, reported->part, reported->finding,
                             FindingText(reported->finding, PartOf(m_form, reported->part))}
              : SheetRefusal{s, unreadable.front().part, std::nullopt, unreadable.front().message};
    // What a refused print would have asked about is asked no more.
    m_prepared.fieldWarnings.clear();
    return false;
  }
  if (!refused())
    m_prepared.fieldWarnings.insert(m_prepared.fieldWarnings.end(), warned.begin(), warned.end());
  const bool known = std::any_of(m_letterPaths.begin(), m_letterPaths.end(),
                                 [&](const auto& letter) { return letter.second == sheet.letter; });
  if (!sheet.letter.isEmpty() && !known) m_letterPaths.emplace_back(s, sheet.letter);
  return true;
}

PreparedRun RunCheck::finish(std::unique_ptr<SheetSource> source, bool normalised,
                             const PrintSettings& settings) {
  PreparedRun prepared = std::move(m_prepared);
  const bool everyFinding = m_scope == Scope::EveryFinding;
  if (prepared.refusal && !everyFinding) return prepared;
  QHash<QString, std::shared_ptr<QTextDocument>> letters;
  if (const ItemSpec* row = LetterRow(m_form.layout().table())) {
    for (const auto& [s, path] : m_letterPaths) {
      LetterRead read = ReadLetter(path, row->font);
      if (read.refusal) {
        prepared.findings.push_back({s, 0, QStringLiteral("rtf"), *read.refusal, true});
        prepared.refusedSheets.push_back(s);
        if (!prepared.refusal) prepared.refusal = SheetRefusal{s, 0, std::nullopt, *read.refusal};
        prepared.fieldWarnings.clear();
        if (!everyFinding) return prepared;
        continue;
      }
      for (const QString& warning : read.warnings) {
        prepared.findings.push_back({s, 0, QStringLiteral("rtf"), warning, false});
        if (!prepared.warningTexts().contains(warning)) prepared.warnings.push_back({s, warning});
      }
      letters.insert(path, read.document);
    }
  }
  // Every finding is told in the order of the sheets.
  std::stable_sort(prepared.findings.begin(), prepared.findings.end(),
                   [](const OrderFinding& a, const OrderFinding& b) { return a.sheet < b.sheet; });
  prepared.run.reset(new SheetRun(m_form, std::move(source), normalised, settings));
  prepared.run->m_letters = std::move(letters);
  prepared.run->leaveOut(prepared.refusedSheets);
  return prepared;
}

PreparedRun PrepareSheetRun(const SheetForm& form, std::vector<SheetOrders> sheets,
                            const PrintSettings& settings) {
  RunCheck check(form);
  for (SheetOrders& sheet : sheets)
    if (!check.add(sheet)) break;
  return check.finish(std::make_unique<SheetList>(std::move(sheets)), true, settings);
}

}  // namespace nalogar
