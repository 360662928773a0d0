#include "sheets/SheetRun.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/report/ReportFonts.h"
#include "platform/rtf/RtfReader.h"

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

}  // namespace

SheetOrders SheetOfParts(const std::vector<SwitchedPart>& parts) {
  SheetOrders sheet;
  for (const SwitchedPart& part : parts) {
    sheet.parts.emplace_back(part.print ? std::optional(part.order) : std::nullopt);
    sheet.held.emplace_back(part.print ? std::nullopt : std::optional(part.order));
  }
  return sheet;
}

SheetRun::SheetRun(const SheetForm& form, std::vector<SheetOrders> sheets,
                   const PrintSettings& settings)
    : m_form(form), m_sheets(std::move(sheets)), m_settings(settings) {
  std::vector<const PaymentOrder*> orders;
  for (const SheetOrders& sheet : m_sheets) {
    m_firstSymbol.push_back(orders.size());
    if (!m_form.symbols) continue;
    for (const std::optional<FormPart>& part : sheet.parts)
      if (part) orders.push_back(&part->order);
  }
  if (!orders.empty()) m_symbols = std::make_unique<SymbolPipeline>(orders);
}

QString SheetRun::jobName() const { return m_form.layout().table().title; }

const report::Report* SheetRun::page(int index, report::RenderMode mode, QString& error) {
  const SheetOrders& orders = m_sheets[std::size_t(index)];
  auto sheet = std::make_unique<Sheet>(m_form.layout());
  const FillOptions options{orders.envelope, m_settings.ocrLine};
  std::size_t symbolIndex = m_firstSymbol[std::size_t(index)];
  for (int part = 1; part <= m_form.parts(); ++part) {
    const std::optional<FormPart>* order = std::size_t(part - 1) < orders.parts.size()
                                               ? &orders.parts[std::size_t(part - 1)]
                                               : nullptr;
    if (!order || !order->has_value()) {
      SwitchOffPart(*sheet, part);
      continue;
    }
    std::optional<QrSymbolResult> symbol;
    if (m_form.symbols) {
      symbol = m_symbols->take(symbolIndex++);
      if (!symbol->ok()) {
        error = symbol->error;
        return nullptr;
      }
    }
    FillPart(*sheet, part, **order, symbol ? &symbol->matrix : nullptr, options);
  }
  if (mode != report::RenderMode::Document) ApplyOffsets(*sheet, m_settings);
  if (!orders.letter.isEmpty()) {
    if (const auto letter = m_letters.constFind(orders.letter);
        letter != m_letters.cend() && *letter)
      AttachLetter(*sheet, *letter, m_settings.letter);
  }
  m_current = std::move(sheet);
  return &m_current->page();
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

PreparedRun PrepareSheetRun(const SheetForm& form, std::vector<SheetOrders> sheets,
                            const PrintSettings& settings) {
  PreparedRun prepared;
  for (int s = 0; s < int(sheets.size()); ++s) {
    SheetOrders& sheet = sheets[std::size_t(s)];
    std::vector<PartRefusal> refusals;
    for (int p = 0; p < int(sheet.parts.size()); ++p) {
      std::optional<FormPart>& part = sheet.parts[std::size_t(p)];
      if (!part) continue;
      CheckedOrder checked = CheckOrder(form, *part, p + 1);
      if (const FieldFinding* refusal = checked.refusal()) refusals.push_back({p + 1, *refusal});
      if (std::vector<FieldFinding> warnings = checked.warnings(); !warnings.empty())
        prepared.fieldWarnings.push_back({s, p + 1, std::move(warnings)});
      part = std::move(checked.part);
    }
    for (int p = 0; p < int(sheet.held.size()); ++p) {
      if (!sheet.held[std::size_t(p)]) continue;
      for (const FieldFinding& finding :
           CheckOrderFields(*sheet.held[std::size_t(p)], form.checkOptions()).findings)
        if (finding.refuses && CheckedWhenHeld(finding)) refusals.push_back({p + 1, finding});
    }
    if (const std::optional<PartRefusal> refused = ReportedRefusal(form, refusals)) {
      prepared.refusal = SheetRefusal{s, refused->part, refused->finding,
                                      FindingText(refused->finding, PartOf(form, refused->part))};
      prepared.fieldWarnings.clear();
      return prepared;
    }
  }
  QHash<QString, std::shared_ptr<QTextDocument>> letters;
  if (const ItemSpec* row = LetterRow(form.layout().table())) {
    for (int s = 0; s < int(sheets.size()); ++s) {
      const QString& path = sheets[std::size_t(s)].letter;
      if (path.isEmpty() || letters.contains(path)) continue;
      LetterRead read = ReadLetter(path, row->font);
      if (read.refusal) {
        prepared.refusal = SheetRefusal{s, 0, std::nullopt, *read.refusal};
        return prepared;
      }
      for (const QString& warning : read.warnings)
        if (!prepared.warningTexts().contains(warning)) prepared.warnings.push_back({s, warning});
      letters.insert(path, read.document);
    }
  }
  prepared.run.reset(new SheetRun(form, std::move(sheets), settings));
  prepared.run->m_letters = std::move(letters);
  return prepared;
}

}  // namespace nalogar
